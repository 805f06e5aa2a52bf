#include "game/Game.h"

#include "engine/core/Engine.h"
#include "game/PuzzleType.h"
#include "game/Shell.h"
#include "game/steps/Scenes.h"

namespace game {

namespace {

// Every scene opens with the shell's long-lived objects (only the first
// copy of each stays), then builds its own tree.
void add_scene(lumo::Engine& engine, const char* name, void (*build)(lumo::Engine&)) {
  engine.register_scene(name, [build](lumo::Engine& e) {
    build_shell(e);
    build(e);
  });
}

}  // namespace

void register_game(lumo::Engine& engine) {
  add_scene(engine, "Main", &build_main_scene);
  add_scene(engine, "Map", &build_map_scene);
  add_scene(engine, "finsh", &build_finsh_scene);
  // Each puzzle type's scene ("Game1" ... "Game8"), from the list of types.
  reset_types();
  for (const PuzzleType& type : puzzle_types()) add_scene(engine, type.scene, type.build_scene);
}

}  // namespace game
