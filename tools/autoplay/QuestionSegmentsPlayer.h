#pragma once
// Plays the question segments ("Game6") as a player who knows every
// answer: it looks at the segments still on the board, works out which of
// them build the open answers (in an order where no build passes through
// another open answer on its way), taps the first build's segments one by
// one and checks that its question is solved at the last tap, then looks
// again. It fails, naming the question, when the board cannot build what
// is open, when a tapped segment is not selected, or when a finished build
// leaves its question unsolved.
#include <vector>

#include "tools/autoplay/StepPlayer.h"

namespace game {
class Manger6;
}

namespace autoplay {

class QuestionSegmentsPlayer : public StepPlayer {
 public:
  bool solve(Driver& driver) override;

 private:
  bool build(Driver& d, int question, const std::vector<int>& segments);
};

}  // namespace autoplay
