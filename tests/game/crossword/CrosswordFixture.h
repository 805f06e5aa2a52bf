#pragma once
// The crossword in a running game: the real menu, map and launcher, the
// crossword registered as the game registers it, and small fixture levels.
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/audio/SoundPlayer.h"
#include "game/Game.h"
#include "game/puzzles/crossword/Crossword.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SoundsManger.h"
#include "game/puzzles/Chars.h"
#include "game/steps/Step.h"
#include "game/steps/WebsManger.h"
#include "support/GameFixture.h"

namespace lumo::test {

// Letter ids used by the fixtures.
inline constexpr int kAlef = 0, kBeh = 26, kHah = 10, kReh = 34, kNoon = 23, kWaw = 32, kWawHamza = 35;

// 3 x 3: "باب" across the top (cells 0, 3, 6; cell 0 is the top right) and
// "بحر" down the right edge (cells 0, 1, 2). They cross at cell 0.
inline const char* kCross = R"({"chars": [26, 10, 34, 0, -1, -1, 26, -1, -1],
  "qus": [{"ans": [0, 3, 6], "hint": "تدخل منه إلى البيت"},
          {"ans": [0, 1, 2], "hint": "ماء واسع مالح"}],
  "hh": 3, "vv": 3})";

class CrosswordFixture : public GameFixture {
 protected:
  void SetUp() override {
    game::register_game(engine);
    GameFixture::SetUp();
    Log::get().clear();
  }

  game::Manger_base& base() { return *game::Manger_base::instance; }
  game::Manger1& m() { return *engine.find_one<game::Manger1>(); }
  game::Square1& sq(int cell) { return *m().square(cell); }
  game::Btn1& btn(int slot) { return *m().btn(slot); }

  // Starts "Game1" on `json` as the launcher would for step `step`, the
  // frontier being `frontier`; no pictures unless given.
  void play(const std::string& json, int step = 3, int frontier = 3, std::vector<Texture> pictures = {}) {
    store().set_int("step", frontier);
    if (engine.active_scene() != "Map") run("scene Map");
    base().now_step = step;
    auto level = game::crossword::read_level(json);
    ASSERT_TRUE(level) << level.error;
    game::Manger1::w = *level.value;
    pictures.resize(game::Manger1::w.qus.size());
    game::Manger1::myTexture = pictures;
    run("scene Game1\nframes 1");
    ASSERT_NE(engine.find_one<game::Manger1>(), nullptr);
  }

  std::string square_path(int cell) {
    const int column = cell / game::Manger1::w.vv;
    return "Game1/board/panel_squares_base/column" + std::to_string(column) + "/square" + std::to_string(cell);
  }
  std::string btn_path(int slot) {
    return "Game1/stand/row" + std::to_string(slot / 5) + "/btn" + std::to_string(slot);
  }
  void tap_square(int cell) { run("tap " + square_path(cell)); }
  void tap_btn(int slot) { run("tap " + btn_path(slot)); }

  // The stand slot showing `letter`: the first free one, or the n-th of all.
  int slot_of(int letter, int nth = -1) {
    int seen = 0;
    for (int k = 0; k < 10; ++k) {
      const game::Btn1& b = btn(k);
      if (b.charNum != letter) continue;
      if (nth < 0 ? !b.isBtnClicked : seen++ == nth) return k;
    }
    ADD_FAILURE() << "no " << (nth < 0 ? "free " : "") << "button shows letter " << letter;
    return 0;
  }
  // A stand slot whose letter is not in the current question's answer.
  int filler_slot() {
    const auto& ans = game::Manger1::w.qus[size_t(m().nowQus)].ans;
    for (int k = 0; k < 10; ++k) {
      bool in_answer = false;
      for (int cell : ans) in_answer |= game::Manger1::w.chars[size_t(cell)] == btn(k).charNum;
      if (!in_answer && !btn(k).isBtnClicked) return k;
    }
    ADD_FAILURE() << "no filler letter on the stand";
    return 0;
  }
  // Types the letters by tapping free buttons that show them.
  void type_letters(const std::vector<int>& letters) {
    for (int l : letters) tap_btn(slot_of(l));
  }

  std::string text_of(int cell) { return sq(cell).text->text; }
  Color color_of(int cell) { return sq(cell).background->color; }
  Sprite sprite_of(int cell) { return sq(cell).background->sprite; }
  static bool shown(const Ref<Node>& n) { return n && n->active_self(); }
  template <class C>
  static bool shown(const Ref<C>& c) {
    return c && c->node().active_self();
  }
};

}  // namespace lumo::test
