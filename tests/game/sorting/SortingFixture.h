#pragma once
// The sorting game in a running game: the real shell, map and launcher, and
// small fixture levels.
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/Store.h"
#include "game/puzzles/sorting/Manger7.h"
#include "game/puzzles/sorting/Sorting.h"
#include "support/DragFixture.h"

namespace lumo::test {

// Two groups of two words each.
inline const char* kTwoByTwo =
    R"({"qus": "افصل الفواكه عن الخضراوات", "hint": "الجزر من الخضراوات", "mode": 0, "parks": [2, 2],
        "texts1": ["تفاحة", "موزة"], "texts2": ["جزر", "بصل"]})";
// Three groups of three pictures (step 56's, committed in content/).
inline const char* kThreeGroups = R"({"qus": "q", "hint": "h", "mode": 1, "parks": [3, 3, 3]})";

class SortingFixture : public DragFixture {
 protected:
  void SetUp() override {
    DragFixture::SetUp();
    Log::get().clear();
  }

  game::Manger7& m() { return *engine.find_one<game::Manger7>(); }

  // Starts "Game7" on `json` as the launcher would for step `step`, the
  // frontier being `frontier`.
  void play(const std::string& json, int step = 3, int frontier = 3, int img_url = 56) {
    store().set_int("step", frontier);
    if (engine.active_scene() != "Map") run("scene Map");
    base().now_step = step;
    auto level = game::sorting::read_level(json);
    ASSERT_TRUE(level) << level.error;
    game::Manger7::web_Item7 = *level.value;
    game::Manger7::img_url = img_url;
    run("scene Game7\nframes 1");
    ASSERT_NE(engine.find_one<game::Manger7>(), nullptr);
    settle();
  }

  // The items of group k, in build order.
  std::vector<game::Item7*> group(int k) {
    std::vector<game::Item7*> out;
    for (int b = 1;; ++b) {
      Node* n = runner.find("Game7/*item" + std::to_string(k) + "_" + std::to_string(b));
      if (!n) return out;
      out.push_back(n->get<game::Item7>());
    }
  }
  Node& area(int k) { return m().park(k)->node(); }
  void drop(game::Item7& it, int k) {
    drag_onto(it.node(), area(k));
    settle();
  }
  bool err_shown() { return shown(m().btn_err); }
};

}  // namespace lumo::test
