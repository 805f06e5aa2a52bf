#pragma once
// The scattered letters in a running game: the real menu, map and launcher,
// the puzzle registered as the game registers it, and small fixture levels.
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/audio/SoundPlayer.h"
#include "game/Game.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/ScatteredLetters.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SoundsManger.h"
#include "game/puzzles/Chars.h"
#include "game/steps/Step.h"
#include "game/steps/WebsManger.h"
#include "support/GameFixture.h"

namespace lumo::test {

// 3 x 3, cell 0 at the top right:
//   م ل ق      قلم along the top row (0, 1, 2)
//   ن ا ب      بحر from the middle right, down a corner (3, 7, 8)
//   ر ح ر      نار from the middle left, back and down a corner (5, 4, 6)
inline const char* kThree = R"({"hh": 3, "vv": 3, "chars": [16, 25, 22, 26, 0, 23, 34, 10, 34],
  "qus": [{"ans": [0, 1, 2]}, {"ans": [3, 7, 8]}, {"ans": [5, 4, 6]}]})";

// 3 x 4, three words of four letters, one a row each.
inline const char* kRows = R"({"hh": 3, "vv": 4, "chars": [26, 0, 24, 22, 16, 25, 22, 28, 21, 24, 0, 26],
  "qus": [{"ans": [0, 1, 2, 3]}, {"ans": [4, 5, 6, 7]}, {"ans": [8, 9, 10, 11]}]})";

// 2 x 3 with a blank cell (3): "قل بح", two words in one answer across the
// space marker, and the one-letter word م.
inline const char* kSpaced = R"({"hh": 2, "vv": 3, "chars": [16, 25, 22, -1, 26, 10],
  "qus": [{"ans": [0, 1, -3, 4, 5]}, {"ans": [2]}]})";

class ScatteredFixture : public GameFixture {
 protected:
  void SetUp() override {
    game::register_game(engine);
    GameFixture::SetUp();
    Log::get().clear();
  }

  game::Manger_base& base() { return *game::Manger_base::instance; }
  game::Manger2& m() { return *engine.find_one<game::Manger2>(); }
  game::Btn2& btn(int cell) { return *m().btn(cell); }
  game::Panel_word& word(int i) { return *m().panel(i); }
  int coins() { return game::CoinsManger::instance->coins; }

  // Starts "Game2" on `json` as the launcher would for step `step`, the
  // frontier being `frontier`, and lets the board finish.
  void play(const std::string& json, int step = 3, int frontier = 3, Texture picture = {}) {
    store().set_int("step", frontier);
    if (engine.active_scene() != "Map") run("scene Map");
    base().now_step = step;
    base().won_panel->set_active(false);  // left open by a board won before
    auto level = game::scattered_letters::read_level(json);
    ASSERT_TRUE(level) << level.error;
    game::Manger2::web = *level.value;
    game::Manger2::myTexture = picture;
    run("scene Game2\nframes 1");
    ASSERT_NE(engine.find_one<game::Manger2>(), nullptr);
    ASSERT_TRUE(m().ready());
  }

  std::string btn_path(int cell) {
    const int vv = game::Manger2::web.vv;
    return "Game2/board/panel_btns_base/row" + std::to_string(cell / vv) + "/btn" + std::to_string(cell);
  }
  // Presses the first cell, drags over the others in order and lets go.
  void drag(const std::vector<int>& cells, bool let_go = true) {
    std::string script;
    for (size_t k = 0; k < cells.size(); ++k) script += (k ? "move " : "press ") + btn_path(cells[k]) + "\n";
    if (let_go) script += "release\n";
    run(script);
  }

  // Where a cell shows on the screen.
  Vec2 screen_of(int cell) {
    Node& n = btn(cell).node();
    return engine.world_to_screen(n.root(), n.world_rect().center());
  }
  // Slides the held pointer through these screen points, a frame each.
  void slide(const std::vector<Vec2>& points) {
    for (Vec2 p : points) {
      engine.input().pointer_move(p);
      runner.frames(1);
    }
  }

  Color bg(int cell) { return btn(cell).background->color; }
  Color ink(int cell) { return btn(cell).text->color; }
  Color rotation(int k) { return base().ArrayColors[size_t(k)]; }
  size_t count_cue(const std::string& path) {
    size_t n = 0;
    for (const auto& c : cues()) n += c == path;
    return n;
  }
};

}  // namespace lumo::test
