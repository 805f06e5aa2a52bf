#pragma once
// Plays a sorting step ("Game7") as a player who knows every item's group:
// item by item in the tray's order, it drags the item onto the area of its
// own group's number and checks that the area took it. It fails, naming the
// item, when an item cannot be reached, when a drop lands elsewhere, or when
// the board is full and sorted but the game does not declare it won.
#include "tools/autoplay/StepPlayer.h"

namespace autoplay {

class SortingPlayer : public StepPlayer {
 public:
  bool solve(Driver& driver) override;
};

}  // namespace autoplay
