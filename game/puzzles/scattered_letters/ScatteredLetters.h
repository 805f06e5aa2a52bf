#pragma once
// Puts the scattered letters into the game: the scene "Game2", the
// launcher's loader for type 2 and the letter help.
namespace lumo {
class Engine;
}

namespace game {

class Step;

void register_scattered_letters(lumo::Engine& engine);

namespace scattered_letters {

inline constexpr int kType = 2;

// The launcher's loader: parses the step's JSON text into Manger2::web and
// loads the step's picture into Manger2::myTexture. A level that breaks the
// board is refused with an error line naming the step, and the class-wide
// record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace scattered_letters
}  // namespace game
