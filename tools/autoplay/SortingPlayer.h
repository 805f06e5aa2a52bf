#pragma once
// Plays a sorting step as a player who knows every item's group: the drag
// board's player (DragPlayer.h), each item onto the area of its group's number.
#include "tools/autoplay/DragPlayer.h"

namespace autoplay {

class SortingPlayer : public DragPlayer {
 public:
  SortingPlayer()
      : DragPlayer({"the sorting board", "area", "onto", "every item lies in its group's area"}) {}

 protected:
  std::string item_name(const game::DragItem& item) const override;
};

}  // namespace autoplay
