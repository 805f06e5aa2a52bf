#pragma once
// The scenes of steps and navigation: the menu "Main", the step map "Map"
// and the end scene "finsh". The game registers them (game/Game.cpp), each
// after the shell that every scene brings first.
namespace lumo {
class Engine;
}

namespace game {

void build_main_scene(lumo::Engine& engine);
void build_map_scene(lumo::Engine& engine);
void build_finsh_scene(lumo::Engine& engine);

}  // namespace game
