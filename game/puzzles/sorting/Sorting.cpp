/*
 * Describes the sorting game for the list of puzzle types and loads its levels. The record points
 * to the scene builder, the loader and the help entry; load_step() leaves its result in Manger7's
 * static fields, from which the controller builds the board.
 */
#include "game/puzzles/sorting/Sorting.h"

#include "engine/core/Engine.h"
#include "game/PuzzleType.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/sorting/Game7Scene.h"
#include "game/puzzles/sorting/Manger7.h"
#include "game/steps/Step.h"

using namespace lumo;

namespace game::sorting {

namespace {

void help(Engine& engine, helps::Road) {
  if (Manger7* m = engine.find_one<Manger7>()) m->help();
}

}  // namespace

PuzzleType puzzle_type() {
  return {.code = kType, .name = "sorting", .title = "لعبة الفرز", .scene = kScene,
          .build_scene = &build_game7, .load_step = &load_step, .help = &help, .tutorial = kType};
}

bool load_step(const Step& step, Engine& engine) {
  // Read into a local first, so that both checks can fail before anything shared changes. Text
  // levels skip the picture check, as they show none.
  web_item7 level;
  if (!puzzles::load_level(step, "sorting", &read_level, level)) return false;
  if (level.mode == kPictureMode && !pictures_present(engine, "sorting", picture_paths(level, step.img_url))) return false;
  Manger7::web_Item7 = std::move(level);
  Manger7::img_url = step.img_url;
  return true;
}

}  // namespace game::sorting
