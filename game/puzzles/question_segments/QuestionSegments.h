#pragma once
// Puts the question segments into the game: the scene "Game6", the
// launcher's loader for type 6 and the type's help.
namespace lumo {
class Engine;
}

namespace game {

class Step;

void register_question_segments(lumo::Engine& engine);

namespace question_segments {

inline constexpr int kType = 6;

// The launcher's loader: parses the step's JSON text into Manger6::web (the
// type has no pictures). A level that breaks the board is refused with an
// error line naming the step, and the class-wide record stays as it was.
bool load_step(const Step& step, lumo::Engine& engine);

}  // namespace question_segments
}  // namespace game
