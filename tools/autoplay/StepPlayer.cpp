/*
 * Holds what the players share: the test for a won step, the text of a letter, and the table from
 * type code to a new player. A type without a case in player_for() gets null, so callers must
 * check the result.
 */
#include "tools/autoplay/StepPlayer.h"

#include "engine/core/Engine.h"
#include "game/shell/Manger_base.h"
#include "game/puzzles/Chars.h"
#include "game/puzzles/crossword/Crossword.h"
#include "game/puzzles/four_pictures/FourPictures.h"
#include "game/puzzles/ordering/Ordering.h"
#include "game/puzzles/question_segments/QuestionSegments.h"
#include "game/puzzles/scattered_letters/ScatteredLetters.h"
#include "game/puzzles/sorting/Sorting.h"
#include "game/steps/StepCatalogue.h"
#include "tools/autoplay/CrosswordPlayer.h"
#include "tools/autoplay/ScatteredLettersPlayer.h"
#include "tools/autoplay/FourPicturesPlayer.h"
#include "tools/autoplay/QuestionSegmentsPlayer.h"
#include "tools/autoplay/OrderingPlayer.h"
#include "tools/autoplay/SortingPlayer.h"

namespace autoplay {

bool step_won(lumo::Engine& engine) {
  // The closing scene is enough by itself and is tested first, so no win panel is needed there.
  if (engine.active_scene() == "finsh") return true;
  const game::Manger_base* base = game::Manger_base::instance;
  // A missing base or panel means not won yet, so this can be polled from the first frames.
  const lumo::Node* panel = base ? base->won_panel.get() : nullptr;
  return panel && panel->active_in_tree();
}

const std::string& letter(int id) {
  // Static because the function returns a reference, which must outlive the call. Ids below 0 or
  // from Chars::count up get this string.
  static const std::string none = "?";
  return id >= 0 && id < game::Chars::count ? game::Chars::arr[size_t(id)] : none;
}

std::unique_ptr<StepPlayer> player_for(int type) {
  switch (type) {
    case game::crossword::kType: return std::make_unique<CrosswordPlayer>();
    case game::scattered_letters::kType: return std::make_unique<ScatteredLettersPlayer>();
    case game::four_pictures::kType: return std::make_unique<FourPicturesPlayer>();
    case game::question_segments::kType: return std::make_unique<QuestionSegmentsPlayer>();
    case game::sorting::kType: return std::make_unique<SortingPlayer>();
    case game::ordering::kType: return std::make_unique<OrderingPlayer>();
    default: return nullptr;
  }
}

const char* type_name(int type) { return game::StepCatalogue::type_name(type); }

}  // namespace autoplay
