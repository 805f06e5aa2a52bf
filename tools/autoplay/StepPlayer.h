#pragma once
// One puzzle type's player. The common part of a step (the map, the start,
// the win panel, the way back) is the session's; a player only solves its
// puzzle, from the scene's first frames until the game declares it won,
// through taps alone. It may read what a player would know or see: the level
// record (the answers) and the state the screen shows. Adding a type is one
// small class and one line in the table of StepPlayer.cpp; the scene it
// plays in and its name come from the type's record (game/PuzzleType.h).
#include <memory>
#include <string>

namespace lumo {
class Engine;
}

namespace autoplay {

class Driver;

class StepPlayer {
 public:
  virtual ~StepPlayer() = default;
  // Taps until the game declares the step won (below); false with the
  // driver's failure set.
  virtual bool solve(Driver& driver) = 0;
};

// The game has declared the step won: its win panel shows, or, after the
// last step, the closing scene has come.
bool step_won(lumo::Engine& engine);
// The letter with this id in the game's alphabet, "?" for none: how messages show it.
const std::string& letter(int id);

// Nothing for a type no player knows yet; only a code of the game's list is asked for.
std::unique_ptr<StepPlayer> player_for(int type);
// "crossword", "four pictures", ...; "type N" for a code the game does not have.
const char* type_name(int type);

}  // namespace autoplay
