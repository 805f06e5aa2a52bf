#pragma once
// Puts the crossword into the game: the scene "Game1", the launcher's loader
// for type 1 and the crossword's help.
namespace lumo {
class Engine;
}

namespace game {

class Step;

void register_crossword(lumo::Engine& engine);

namespace crossword {

inline constexpr int kType = 1;

// The launcher's loader: parses the step's JSON text into Manger1::w and
// loads one picture per question into Manger1::myTexture. A level that
// breaks the board is refused with an error line naming the step, and the
// class-wide record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace crossword
}  // namespace game
