#include "game/Game.h"

#include "engine/core/Engine.h"
#include "game/PuzzleType.h"
#include "game/steps/Scenes.h"

namespace game {

void register_game(lumo::Engine& engine) {
  register_steps_scenes(engine);
  // Each puzzle type's scene ("Game1" ... "Game8"), from the list of types.
  reset_types();
  for (const PuzzleType& type : puzzle_types()) engine.register_scene(type.scene, type.build_scene);
}

}  // namespace game
