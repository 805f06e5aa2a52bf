#pragma once
// The four pictures' record in the game's list of types (game/PuzzleType.h):
// type 4, played in "Game4", its loader and its help.
namespace lumo {
class Engine;
}

namespace game {

class Step;
struct PuzzleType;

namespace four_pictures {

inline constexpr int kType = 4;
inline constexpr const char* kScene = "Game4";

PuzzleType puzzle_type();

// The launcher's loader: parses the step's JSON text into Manger4::w and
// loads the step's four pictures into Manger4::myTexture. A level that
// breaks the board is refused with an error line naming the step, and the
// class-wide record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace four_pictures
}  // namespace game
