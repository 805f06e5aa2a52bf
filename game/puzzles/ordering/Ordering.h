#pragma once
// The ordering game's record in the game's list of types (game/PuzzleType.h):
// type 8, played in "Game8", its loader and its help.
namespace lumo {
class Engine;
}

namespace game {

class Step;
struct PuzzleType;

namespace ordering {

inline constexpr int kType = 8;
inline constexpr const char* kScene = "Game8";

PuzzleType puzzle_type();

// The launcher's loader: parses the step's JSON text into Manger8::web_Item
// and keeps the step's picture number in Manger8::img_url. A level that
// breaks the board, or whose pictures are not all there, is refused with an
// error line naming the step, and the class-wide record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace ordering
}  // namespace game
