#pragma once
// Plays an ordering step ("Game8") as a player who knows the true order:
// from the first position down, it drags each item from its holder into the
// slot of its true position and checks that the slot took it. It fails,
// naming the item, when an item cannot be reached, when a drop lands
// elsewhere, or when the column is full and right but the game does not
// declare it won.
#include "tools/autoplay/StepPlayer.h"

namespace autoplay {

class OrderingPlayer : public StepPlayer {
 public:
  bool solve(Driver& driver) override;
};

}  // namespace autoplay
