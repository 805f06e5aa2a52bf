#pragma once
// The four pictures in a running game: the real menu, map and launcher, the
// four pictures registered as the game registers them, and small levels.
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/audio/SoundPlayer.h"
#include "game/Game.h"
#include "game/puzzles/four_pictures/FourPictures.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/Manger_base.h"
#include "game/puzzles/Chars.h"
#include "game/steps/Step.h"
#include "game/steps/WebsManger.h"
#include "support/GameFixture.h"

namespace lumo::test {

// Letter ids used by the levels.
inline constexpr int kAlef = 0, kBeh = 26, kHah = 10, kReh = 34, kNoon = 23, kMeem = 22, kSeen = 28;

// "باب" (door), the ب twice among the buttons; button 0 is the top right.
// Buttons: 0 ب, 1 س, 2 ا, 3 م, 4 ب, 5 ن, 6 ح, 7 ر, then four more decoys.
inline const char* kDoor = R"({"ans": [26, 0, 26], "btns": [26, 28, 0, 22, 26, 23, 10, 34, 24, 25, 27, 12]})";

class FourPicturesFixture : public GameFixture {
 protected:
  void SetUp() override {
    game::register_game(engine);
    GameFixture::SetUp();
    Log::get().clear();
  }

  game::Manger_base& base() { return *game::Manger_base::instance; }
  game::Manger4& m() { return *engine.find_one<game::Manger4>(); }
  game::Square4& sq(int i) { return *m().square(i); }
  game::Btn4& btn(int id) { return *m().btn(id); }
  int coins() { return game::CoinsManger::instance->coins; }

  // Starts "Game4" on `json` as the launcher would for step `step`, the
  // frontier being `frontier`; no pictures.
  void play(const std::string& json, int step = 4, int frontier = 4) {
    store().set_int("step", frontier);
    if (engine.active_scene() != "Map") run("scene Map");
    base().now_step = step;
    auto level = game::four_pictures::read_level(json);
    ASSERT_TRUE(level) << level.error;
    game::Manger4::w = *level.value;
    game::Manger4::myTexture = {};
    run("scene Game4\nframes 1");
    ASSERT_NE(engine.find_one<game::Manger4>(), nullptr);
  }

  static std::string square_path(int i) { return "Game4/parent_squares/square" + std::to_string(i); }
  static std::string btn_path(int id) {
    return "Game4/parent_btns/row" + std::to_string(id / 6) + "/btn" + std::to_string(id);
  }
  void tap_square(int i) { run("tap " + square_path(i)); }
  void tap_btn(int id) { run("tap " + btn_path(id)); }
  void tap_help() { run("tap Game4/panel_help/btn_char"); }

  std::string text_of(int i) { return sq(i).text->text; }
  Color color_of(int i) { return sq(i).background->color; }
  // What the row shows, first letter first, "_" for an empty square.
  std::string word() {
    std::string out;
    for (size_t i = 0; i < m().squares.size(); ++i) out += text_of(int(i)).empty() ? "_" : text_of(int(i));
    return out;
  }
  static bool shown(const Ref<Node>& n) { return n && n->active_in_tree(); }
};

}  // namespace lumo::test
