#pragma once
// A running game with a finger that drags: press on a node, move through
// the event system, let go somewhere (over a node, at a point of the world,
// or by the window losing the pointer).
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/Game.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/Manger_base.h"
#include "game/steps/Step.h"
#include "support/GameFixture.h"
#include "support/TestEngine.h"

namespace lumo::test {

class DragFixture : public GameFixture {
 protected:
  void SetUp() override {
    game::register_game(engine);
    GameFixture::SetUp();
  }

  game::Manger_base& base() { return *game::Manger_base::instance; }
  int coins() { return game::CoinsManger::instance->coins; }
  static bool shown(const Ref<Node>& n) { return n && n->active_self(); }
  void run_frames(int n) { test::run_frames(engine, n); }

  Vec2 screen_of(const Node& n, Vec2 world) { return engine.world_to_screen(const_cast<Node&>(n).root(), world); }
  Vec2 centre_on_screen(const Node& n) { return screen_of(n, n.world_rect().center()); }

  // Presses on the item and moves the held pointer to `world` (two frames).
  void pick_and_move(const Node& item, Vec2 world) {
    engine.input().pointer_down(centre_on_screen(item));
    run_frames(1);
    engine.input().pointer_move(screen_of(item, world));
    run_frames(1);
  }
  void let_go() {
    engine.input().pointer_up(engine.input().position());
    run_frames(1);
  }
  // A whole drag: press on the item, move to `world`, let go there.
  void drag_to(const Node& item, Vec2 world) {
    pick_and_move(item, world);
    let_go();
  }
  void drag_onto(const Node& item, const Node& target) { drag_to(item, target.world_rect().center()); }
  // Hands `json` (with picture set `img_url`) to the type's loader as the
  // launcher would for the current step: it must refuse it, with one error
  // line that names the step and contains `error`.
  void expect_refused(bool (*load)(const game::Step&, Engine&), int type, const char* name, int img_url,
                      const std::string& json, const std::string& error) {
    Log::get().clear();
    game::Step step;
    step.type = type;
    step.img_url = img_url;
    step.json = json;
    EXPECT_FALSE(load(step, engine));
    const std::string head = "error: step " + std::to_string(base().now_step) + ": " + name + " level refused: ";
    bool said = false;
    for (const std::string& line : Log::get().lines())
      said |= line.rfind(head, 0) == 0 && line.find(error) != std::string::npos;
    EXPECT_TRUE(said) << "wanted '" << head << "..." << error << "'; the log: " << testing::PrintToString(Log::get().lines());
  }

  // Long enough for every 0.3 s glide to land.
  void settle() { run_frames(12); }
};

}  // namespace lumo::test
