/*
 * Connects this puzzle to the shared list of types: the record names its scene, loader and help,
 * and the loader fills the static fields of Manger2 that the scene reads later.
 */
#include "game/puzzles/scattered_letters/ScatteredLetters.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/PuzzleType.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/scattered_letters/Game2Scene.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/steps/Step.h"

using namespace lumo;

namespace game::scattered_letters {

namespace {

// Coins and video both buy one letter.
void help(Engine& engine, helps::Road) {
  // Does nothing when no Manger2 is found in the engine.
  if (Manger2* m = engine.find_one<Manger2>()) m->showChar();
}

}  // namespace

PuzzleType puzzle_type() {
  return {.code = kType, .name = "scattered letters", .title = "أحرف مبعثرة", .scene = kScene,
          .build_scene = &build_game2, .load_step = &load_step, .help = &help, .tutorial = kType};
}

bool load_step(const Step& step, Engine& engine) {
  // Returning here leaves myTexture untouched as well, so the picture never changes without its
  // level.
  if (!puzzles::load_level(step, "scattered letters", &read_level, Manger2::web)) return false;
  Manger2::myTexture = engine.resources().texture("type2/img" + std::to_string(step.img_url));
  return true;
}

}  // namespace game::scattered_letters
