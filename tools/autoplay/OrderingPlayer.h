#pragma once
// Plays an ordering step as a player who knows the true order: the drag
// board's player (DragPlayer.h), each item from its holder into the slot of
// its true position.
#include "tools/autoplay/DragPlayer.h"

namespace autoplay {

class OrderingPlayer : public DragPlayer {
 public:
  OrderingPlayer() : DragPlayer({"the ordering board", "slot", "into", "every item lies in its true slot"}) {}

 protected:
  std::string item_name(const game::DragItem& item) const override;
};

}  // namespace autoplay
