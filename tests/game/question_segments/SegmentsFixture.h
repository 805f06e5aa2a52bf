#pragma once
// The question segments in a running game: the real menu, map and launcher,
// the type registered as the game registers it, and small fixture levels
// written as the player sees the board.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/audio/SoundPlayer.h"
#include "game/Game.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/question_segments/QuestionSegments.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SoundsManger.h"
#include "game/steps/Step.h"
#include "game/steps/WebsManger.h"
#include "support/GameFixture.h"

namespace lumo::test {

// A level's JSON text from its board as the screen shows it: `rows` of
// segment texts, each row from its right end ("" for a blank), and the
// questions as (text, answer). The game makes the k-th segment from
// chars[hh * vv - 1 - k], so the list is written out reversed.
inline std::string segments_level(const std::vector<std::vector<std::string>>& rows,
                                  const std::vector<std::pair<std::string, std::string>>& questions) {
  std::vector<std::string> chars;
  for (const auto& row : rows)
    for (const auto& s : row) chars.insert(chars.begin(), s);
  nlohmann::json qus = nlohmann::json::array();
  for (const auto& [q, a] : questions) qus.push_back({{"qus", q}, {"ans", a}});
  return nlohmann::json{{"hh", rows.size()}, {"vv", rows.empty() ? 0 : rows[0].size()}, {"chars", chars}, {"qus", qus}}
      .dump();
}

// The board of the rules' examples: the answer ABC and the pieces that
// build it, or do not, and a second question so that solving the first one
// does not win the step. Places 3 and 7 are blank.
//   row 0:  AB  C  X  _      (places 0 1 2 3, from the right)
//   row 1:  A  BC  Y  _      (places 4 5 6 7)
inline const std::string kAbc =
    segments_level({{"AB", "C", "X", ""}, {"A", "BC", "Y", ""}}, {{"three letters", "ABC"}, {"two letters", "XY"}});

class SegmentsFixture : public GameFixture {
 protected:
  void SetUp() override {
    game::register_game(engine);
    GameFixture::SetUp();
    Log::get().clear();
  }

  game::Manger_base& base() { return *game::Manger_base::instance; }
  game::Manger6& m() { return *engine.find_one<game::Manger6>(); }
  game::web_item6& web() { return game::Manger6::web; }

  // Starts "Game6" on `json` as the launcher would for step `step`, the frontier being `frontier`.
  void play(const std::string& json, int step = 3, int frontier = 3) {
    store().set_int("step", frontier);
    if (engine.active_scene() != "Map") run("scene Map");
    base().now_step = step;
    auto level = game::question_segments::read_level(json);
    ASSERT_TRUE(level) << level.error;
    game::Manger6::web = *level.value;
    run("scene Game6\nframes 1");
    ASSERT_NE(engine.find_one<game::Manger6>(), nullptr);
  }

  game::Btn6& seg(int k) { return *m().btns[size_t(k)]; }
  std::string seg_path(int k) {
    return "Game6/panel_btns_base/row" + std::to_string(k / web().vv) + "/btn" + std::to_string(k);
  }
  // Taps segments by their place on the board, as a finger would.
  void tap(std::initializer_list<int> places) {
    for (int k : places) run("tap " + seg_path(k));
  }
  void clear() { run("tap Game6/selection/btn_remove"); }

  game::Panel_qus_item& panel(int q) { return *m().Quss[size_t(q)]; }
  std::string answer_shown(int q) { return panel(q).text_ans->text; }
  Color answer_color(int q) { return panel(q).text_ans->color; }
  bool solved_mark(int q) { return shown(panel(q).Panel_Text_ans); }
  std::string line() { return m().select_text->text; }
  bool clear_shown() { return shown(m().btn_remove); }
  size_t count_cue(const std::string& cue) {
    size_t n = 0;
    for (const std::string& c : cues()) n += c == cue;
    return n;
  }

  static bool shown(const Ref<Node>& n) { return n && n->active_in_tree(); }
};

}  // namespace lumo::test
