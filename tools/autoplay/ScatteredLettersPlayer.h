#pragma once
// Plays the scattered letters ("Game2") as a player who knows every word:
// word by word in the level's order, it presses the word's first letter,
// drags the held pointer across the rest in order and lets go, and checks
// that the word's panel then shows it. It fails, naming the word, when a
// letter of it cannot be reached, when the drag is not taken up letter by
// letter, or when a finished drag does not find the word.
#include "tools/autoplay/StepPlayer.h"

namespace game {
class Manger2;
}

namespace autoplay {

class ScatteredLettersPlayer : public StepPlayer {
 public:
  bool solve(Driver& driver) override;

 private:
  bool drag_word(Driver& d, int word);
};

}  // namespace autoplay
