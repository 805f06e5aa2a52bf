#include "game/puzzles/question_segments/QuestionSegments.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "game/puzzles/Helps.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/question_segments/Game6Scene.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/shell/Manger_base.h"
#include "game/steps/Step.h"
#include "game/steps/StepLaunch.h"

using namespace lumo;

namespace game {

namespace question_segments {

bool load_step(const Step& step, Engine&) { return puzzles::load_level(step, "question segments", &read_level, Manger6::web); }

}  // namespace question_segments

void register_question_segments(Engine& engine) {
  engine.register_scene("Game6", &question_segments::build_game6);
  register_type(question_segments::kType, "Game6", &question_segments::load_step);
  // The coins and the video buy the same help.
  helps::register_help("Game6", [](Engine& e, helps::Road) {
    if (Manger6* m = e.find_one<Manger6>()) m->showChar();
  });
}

}  // namespace game
