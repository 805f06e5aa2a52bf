#include "game/Game.h"

#include "engine/core/Engine.h"

namespace game {

void register_game(lumo::Engine& engine) {
  // The menu until the game's own scenes arrive.
  engine.register_scene("Main", [](lumo::Engine& e) { e.create_root("Main"); });
}

}  // namespace game
