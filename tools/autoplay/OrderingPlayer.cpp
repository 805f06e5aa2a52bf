/*
 * Names an ordering board's item by its true position, for the shared drag player's messages.
 */
#include "tools/autoplay/OrderingPlayer.h"

#include "game/puzzles/drag/DragItem.h"

namespace autoplay {

std::string OrderingPlayer::item_name(const game::DragItem& item) const {
  return "the item of position " + std::to_string(item.true_place());
}

}  // namespace autoplay
