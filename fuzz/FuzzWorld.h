#pragma once
// One engine with the whole game registered, made once per fuzz run, and a
// step record to hand to the puzzle types' loaders.
#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/steps/Step.h"

namespace fuzz {

struct World {
  lumo::Engine engine;
  game::Step record;
  game::Step* step = &record;
  World() {
    lumo::Log::get().set_echo(false);
    game::register_game(engine);
  }
  static World& get() {
    static World* world = new World();  // lives for the whole run
    return *world;
  }
};

}  // namespace fuzz
