#pragma once
// The sorting game's record in the game's list of types (game/PuzzleType.h):
// type 7, played in "Game7", its loader and its help.
namespace lumo {
class Engine;
}

namespace game {

class Step;
struct PuzzleType;

namespace sorting {

inline constexpr int kType = 7;
inline constexpr const char* kScene = "Game7";

PuzzleType puzzle_type();

// The launcher's loader: parses the step's JSON text into Manger7::web_Item7
// and keeps the step's picture number in Manger7::img_url. A level that
// breaks the board, or whose pictures are not all there, is refused with an
// error line naming the step, and the class-wide record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace sorting
}  // namespace game
