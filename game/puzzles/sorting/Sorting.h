#pragma once
// Puts the sorting game into the game: the scene "Game7", the launcher's
// loader for type 7 and the sorting game's help.
namespace lumo {
class Engine;
}

namespace game {

class Step;

void register_sorting(lumo::Engine& engine);

namespace sorting {

inline constexpr int kType = 7;

// The launcher's loader: parses the step's JSON text into Manger7::web_Item7
// and keeps the step's picture number in Manger7::img_url. A level that
// breaks the board, or whose pictures are not all there, is refused with an
// error line naming the step, and the class-wide record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace sorting
}  // namespace game
