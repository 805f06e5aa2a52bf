#pragma once
// The ordering game in a running game: the real shell, map and launcher, and
// small fixture levels.
#include <string>

#include "engine/app/Log.h"
#include "engine/store/Store.h"
#include "game/puzzles/ordering/Manger8.h"
#include "game/puzzles/ordering/Ordering.h"
#include "support/DragFixture.h"

namespace lumo::test {

// Three texts in their true order.
inline const char* kThree = R"({"qus": "رتب من الأصغر", "hint": "الواحد أصغرها", "items": 3, "mode": 0,
  "texts": ["واحد", "اثنان", "ثلاثة"]})";

class OrderingFixture : public DragFixture {
 protected:
  void SetUp() override {
    DragFixture::SetUp();
    Log::get().clear();
  }

  game::Manger8& m() { return *engine.find_one<game::Manger8>(); }

  void play(const std::string& json, int step = 3, int frontier = 3, int img_url = 19) {
    store().set_int("step", frontier);
    if (engine.active_scene() != "Map") run("scene Map");
    base().now_step = step;
    auto level = game::ordering::read_level(json);
    ASSERT_TRUE(level) << level.error;
    game::Manger8::web_Item = *level.value;
    game::Manger8::img_url = img_url;
    run("scene Game8\nframes 1");
    ASSERT_NE(engine.find_one<game::Manger8>(), nullptr);
    settle();
  }

  // The item of true position `order` (from 1).
  game::Item8& item(int order) { return *m().item(size_t(order - 1)); }
  Node& slot(int k) { return m().slot(k)->node(); }
  void put(int order, int k) {
    drag_onto(item(order).node(), slot(k));
    settle();
  }
  bool err_shown() { return shown(m().btn_err); }
};

}  // namespace lumo::test
