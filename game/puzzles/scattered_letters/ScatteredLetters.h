#pragma once
// The scattered letters' record in the game's list of types
// (game/PuzzleType.h): type 2, played in "Game2", its loader and its help.
namespace lumo {
class Engine;
}

namespace game {

class Step;
struct PuzzleType;

namespace scattered_letters {

inline constexpr int kType = 2;
inline constexpr const char* kScene = "Game2";

PuzzleType puzzle_type();

// The launcher's loader: parses the step's JSON text into Manger2::web and
// loads the step's picture into Manger2::myTexture. A level that breaks the
// board is refused with an error line naming the step, and the class-wide
// record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace scattered_letters
}  // namespace game
