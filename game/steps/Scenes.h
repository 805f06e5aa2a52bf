#pragma once
// The scenes of steps and navigation: the menu "Main", the step map "Map"
// and the end scene "finsh". Each builder brings the shell first.
namespace lumo {
class Engine;
}

namespace game {

void build_main_scene(lumo::Engine& engine);
void build_map_scene(lumo::Engine& engine);
void build_finsh_scene(lumo::Engine& engine);

// Registers the three under their names.
void register_steps_scenes(lumo::Engine& engine);

}  // namespace game
