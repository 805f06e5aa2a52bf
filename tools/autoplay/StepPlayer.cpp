#include "tools/autoplay/StepPlayer.h"

#include "engine/core/Engine.h"
#include "game/shell/Manger_base.h"
#include "tools/autoplay/CrosswordPlayer.h"
#include "tools/autoplay/QuestionSegmentsPlayer.h"

namespace autoplay {

bool step_won(lumo::Engine& engine) {
  if (engine.active_scene() == "finsh") return true;
  const game::Manger_base* base = game::Manger_base::instance;
  const lumo::Node* panel = base ? base->won_panel.get() : nullptr;
  return panel && panel->active_in_tree();
}

std::unique_ptr<StepPlayer> player_for(int type) {
  switch (type) {
    case 1: return std::make_unique<CrosswordPlayer>();
    case 6: return std::make_unique<QuestionSegmentsPlayer>();
    default: return nullptr;
  }
}

const char* type_name(int type) {
  switch (type) {
    case 1: return "crossword";
    case 2: return "scattered letters";
    case 4: return "four pictures";
    case 6: return "question segments";
    case 7: return "sorting";
    case 8: return "ordering";
    default: return "unknown type";
  }
}

}  // namespace autoplay
