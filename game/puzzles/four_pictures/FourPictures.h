#pragma once
// Puts the four pictures into the game: the scene "Game4", the launcher's
// loader for type 4 and the four pictures' help.
namespace lumo {
class Engine;
}

namespace game {

class Step;

void register_four_pictures(lumo::Engine& engine);

namespace four_pictures {

inline constexpr int kType = 4;

// The launcher's loader: parses the step's JSON text into Manger4::w and
// loads the step's four pictures into Manger4::myTexture. A level that
// breaks the board is refused with an error line naming the step, and the
// class-wide record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace four_pictures
}  // namespace game
