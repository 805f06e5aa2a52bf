/*
 * Ties scene names to their builders; the map's home button loads "Main" by this spelling.
 */
#include "game/steps/Scenes.h"

#include "engine/core/Engine.h"

namespace game {

void register_steps_scenes(lumo::Engine& engine) {
  engine.register_scene("Main", build_main_scene);
  engine.register_scene("Map", build_map_scene);
  engine.register_scene("finsh", build_finsh_scene);
}

}  // namespace game
