/*
 * Names an item in messages by its node and the group number true_place() gives.
 */
#include "tools/autoplay/SortingPlayer.h"

#include "game/puzzles/drag/DragItem.h"

namespace autoplay {

std::string SortingPlayer::item_name(const game::DragItem& item) const {
  return "the item " + item.node().name + " of group " + std::to_string(item.true_place());
}

}  // namespace autoplay
