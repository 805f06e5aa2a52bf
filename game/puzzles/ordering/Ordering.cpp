/*
 * Ties the ordering game to the launcher through one record of callbacks, with the loader handing
 * the level over in static fields of Manger8, so no controller need exist yet.
 */
#include "game/puzzles/ordering/Ordering.h"

#include "engine/core/Engine.h"
#include "game/PuzzleType.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/ordering/Game8Scene.h"
#include "game/puzzles/ordering/Manger8.h"
#include "game/steps/Step.h"

using namespace lumo;

namespace game::ordering {

namespace {

void help(Engine& engine, helps::Road) {
  if (Manger8* m = engine.find_one<Manger8>()) m->help();
}

}  // namespace

PuzzleType puzzle_type() {
  return {.code = kType, .name = "ordering", .title = "لعبة الترتيب", .scene = kScene,
          .build_scene = &build_game8, .load_step = &load_step, .help = &help, .tutorial = kType};
}

bool load_step(const Step& step, Engine& engine) {
  // Filled locally and moved out only after both checks, so a refusal leaves Manger8 untouched.
  web_item8 level;
  if (!puzzles::load_level(step, "ordering", &read_level, level)) return false;
  if (level.mode == kPictureMode && !pictures_present(engine, "ordering", picture_paths(level, step.img_url))) return false;
  Manger8::web_Item = std::move(level);
  Manger8::img_url = step.img_url;
  return true;
}

}  // namespace game::ordering
