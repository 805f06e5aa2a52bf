/*
 * Ties the puzzle into the game's list of types: the record's loader leaves a checked level in
 * Manger6::web, and its help looks up the Manger6 in the engine at the moment it is bought.
 */
#include "game/puzzles/question_segments/QuestionSegments.h"

#include "engine/core/Engine.h"
#include "game/PuzzleType.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/question_segments/Game6Scene.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/steps/Step.h"

using namespace lumo;

namespace game::question_segments {

namespace {

// The coins and the video buy the same help.
void help(Engine& engine, helps::Road) {
  // With no Manger6 in the engine the help quietly does nothing.
  if (Manger6* m = engine.find_one<Manger6>()) m->showChar();
}

}  // namespace

PuzzleType puzzle_type() {
  return {.code = kType, .name = "question segments", .title = "مقاطع أسئلة", .scene = kScene,
          .build_scene = &build_game6, .load_step = &load_step, .help = &help, .tutorial = kType};
}

bool load_step(const Step& step, Engine&) { return puzzles::load_level(step, "question segments", &read_level, Manger6::web); }

}  // namespace game::question_segments
