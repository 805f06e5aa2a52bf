#include "game/puzzles/question_segments/QuestionSegments.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "game/puzzles/Helps.h"
#include "game/puzzles/question_segments/Game6Scene.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/shell/Manger_base.h"
#include "game/steps/Step.h"
#include "game/steps/StepLaunch.h"

using namespace lumo;

namespace game {

namespace question_segments {

bool load_step(const Step& step, Engine&) {
  const int number = Manger_base::instance ? Manger_base::instance->now_step : 0;
  Result<web_item6> level = read_level(step.json);
  if (!level) {
    log_error("step " + std::to_string(number) + ": question segments level refused: " + level.error);
    return false;
  }
  Manger6::web = std::move(*level.value);
  return true;
}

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
