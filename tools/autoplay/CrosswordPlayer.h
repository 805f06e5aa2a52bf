#pragma once
// Plays a crossword ("Game1") as a player who knows every answer: question
// by question in the level's order, it taps one of the question's open
// squares on the board, then for each square the game selects it taps a free
// letter button of the stand that shows the letter the square needs, and
// checks that the question turns green. It fails, naming the question, when
// no open square of a question can be tapped, when the stand has no free
// button with the letter, when a tap changes nothing, or when a full
// question does not turn green.
#include "tools/autoplay/StepPlayer.h"

namespace game {
class Manger1;
}

namespace autoplay {

class CrosswordPlayer : public StepPlayer {
 public:
  bool solve(Driver& driver) override;

 private:
  bool choose(Driver& d, game::Manger1& m, int q);
  bool fill(Driver& d, int q);
};

}  // namespace autoplay
