#pragma once
// Puts the ordering game into the game: the scene "Game8", the launcher's
// loader for type 8 and the ordering game's help.
namespace lumo {
class Engine;
}

namespace game {

class Step;

void register_ordering(lumo::Engine& engine);

namespace ordering {

inline constexpr int kType = 8;

// The launcher's loader: parses the step's JSON text into Manger8::web_Item
// and keeps the step's picture number in Manger8::img_url. A level that
// breaks the board, or whose pictures are not all there, is refused with an
// error line naming the step, and the class-wide record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace ordering
}  // namespace game
