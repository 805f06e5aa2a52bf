#pragma once
// The game's own menu, map and end scene, with stand-ins for the puzzle
// scenes and no puzzle types registered: each test brings the types it needs.
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/audio/SoundPlayer.h"
#include "game/Game.h"
#include "game/PuzzleType.h"
#include "game/shell/Manger_base.h"
#include "game/Shell.h"
#include "game/shell/SoundsManger.h"
#include "game/steps/MapManger.h"
#include "game/steps/Step.h"
#include "game/steps/WebsManger.h"
#include "support/GameFixture.h"

namespace lumo::test {

class StepsFixture : public GameFixture {
 protected:
  void SetUp() override {
    game::register_game(engine);
    // Minimal puzzle scenes, whatever the game registers under their names.
    for (const char* name : {"Game1", "Game2", "Game4", "Game6", "Game7", "Game8"})
      engine.register_scene(name, [name](Engine& e) {
        game::build_shell(e);
        e.create_root(name);
      });
    GameFixture::SetUp();
    game::clear_types();
    Log::get().clear();
  }
  void TearDown() override { game::reset_types(); }

  Node* at(const std::string& path) const { return runner.find(path); }
  game::MapManger& map() { return *engine.find_one<game::MapManger>(); }
  game::WebsManger& launcher() { return *engine.find_one<game::WebsManger>(); }
  game::Manger_base& base() { return *game::Manger_base::instance; }
  // The step record the map's launcher holds for step id.
  game::Step& record(int id) {
    return launcher().Steps_parent().at(size_t(id - 1));
  }
  std::string title() { return base().text_step_type->text; }
};

}  // namespace lumo::test
