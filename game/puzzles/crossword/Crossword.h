#pragma once
// The crossword's record in the game's list of types (game/PuzzleType.h):
// type 1, played in "Game1", its loader and its help.
namespace lumo {
class Engine;
}

namespace game {

class Step;
struct PuzzleType;

namespace crossword {

inline constexpr int kType = 1;
inline constexpr const char* kScene = "Game1";
// The clue's box at the normal text size; a larger text grows it.
inline constexpr float kClueHeight = 70;

PuzzleType puzzle_type();

// The launcher's loader: parses the step's JSON text into Manger1::w and
// loads one picture per question into Manger1::myTexture. A level that
// breaks the board is refused with an error line naming the step, and the
// class-wide record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace crossword
}  // namespace game
