#pragma once
// Plays a four-pictures step ("Game4") as a player who knows the answer:
// for each empty square, first to last, it taps a free letter button that
// shows the letter the square needs, and checks that the letter landed
// there. It fails, naming the square, when no free button shows the letter,
// when a tap changes nothing, or when the full word does not turn green.
#include "tools/autoplay/StepPlayer.h"

namespace autoplay {

class FourPicturesPlayer : public StepPlayer {
 public:
  bool solve(Driver& driver) override;
};

}  // namespace autoplay
