#include "tools/autoplay/StepPlayer.h"

#include "tools/autoplay/CrosswordPlayer.h"
#include "tools/autoplay/OrderingPlayer.h"
#include "tools/autoplay/SortingPlayer.h"

namespace autoplay {

std::unique_ptr<StepPlayer> player_for(int type) {
  switch (type) {
    case 1: return std::make_unique<CrosswordPlayer>();
    case 7: return std::make_unique<SortingPlayer>();
    case 8: return std::make_unique<OrderingPlayer>();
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
