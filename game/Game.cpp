#include "game/Game.h"

#include "engine/core/Engine.h"
#include "game/puzzles/crossword/Crossword.h"
#include "game/puzzles/scattered_letters/ScatteredLetters.h"
#include "game/puzzles/four_pictures/FourPictures.h"
#include "game/puzzles/question_segments/QuestionSegments.h"
#include "game/puzzles/ordering/Ordering.h"
#include "game/puzzles/sorting/Sorting.h"
#include "game/steps/Scenes.h"

namespace game {

void register_game(lumo::Engine& engine) {
  register_steps_scenes(engine);
  // The puzzle types add their scenes ("Game1" ... "Game8") and register
  // themselves with the launcher (game/steps/StepLaunch.h) here.
  register_crossword(engine);
  register_scattered_letters(engine);
  register_four_pictures(engine);
  register_question_segments(engine);
  register_sorting(engine);
  register_ordering(engine);
}

}  // namespace game
