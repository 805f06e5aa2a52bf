#pragma once
// The frame of the sorting and ordering scenes, around their boards: the
// camera and canvas, the top band, the question, the hint (its button
// shows once the hint is bought; a tap on it shows or hides the hint),
// the error button, the help panel and the quit button.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace lumo {
class Engine;
class Node;
}  // namespace lumo

namespace game {

class DragPuzzle;

// The frame, built into the scene's root `root` (puzzle_bar::scene_root) that holds `m`. The caller
// builds its board under the same root, then the error button, lowered by
// what the frame returns: the height the question took beyond its normal
// size, when the player chose a larger text (nothing at the normal size).
float build_drag_frame(lumo::Node& root, DragPuzzle& m);

// The error button, hidden, at `at`: over the tray, which is empty whenever
// the answer is judged. It comes after the board, so nothing covers it.
lumo::Node& build_error_button(lumo::Node& root, DragPuzzle& m, lumo::Vec2 at, std::function<void()> reset);

}  // namespace game
