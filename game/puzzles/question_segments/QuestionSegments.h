#pragma once
// The question segments' record in the game's list of types
// (game/PuzzleType.h): type 6, played in "Game6", its loader and its help.
namespace lumo {
class Engine;
}

namespace game {

class Step;
struct PuzzleType;

namespace question_segments {

inline constexpr int kType = 6;
inline constexpr const char* kScene = "Game6";

PuzzleType puzzle_type();

// The launcher's loader: parses the step's JSON text into Manger6::web (the
// type has no pictures). A level that breaks the board is refused with an
// error line naming the step, and the class-wide record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace question_segments
}  // namespace game
