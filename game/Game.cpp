#include "game/Game.h"

#include "engine/core/Engine.h"
#include "game/puzzles/crossword/Crossword.h"
#include "game/puzzles/question_segments/QuestionSegments.h"
#include "game/steps/Scenes.h"

namespace game {

void register_game(lumo::Engine& engine) {
  register_steps_scenes(engine);
  // The puzzle types add their scenes ("Game1" ... "Game8") and register
  // themselves with the launcher (game/steps/StepLaunch.h) here.
  register_crossword(engine);
  register_question_segments(engine);
}

}  // namespace game
