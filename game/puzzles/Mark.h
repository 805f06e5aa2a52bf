#pragma once
// Right and wrong told without colour: every type, where it paints a word,
// square, group or order green or red, also puts this mark on it, so that a
// player who sees no colour can play. A right mark is a tick that stays; a
// wrong one is a cross that gives a short shake (a fade, with less motion)
// and goes after a moment, as the red it stands beside is about to. One
// drawing for all the types: a small light disc with a dark rim at the
// target's upper corner, reading the same on every face and palette.
#include "engine/core/Node.h"

namespace game::mark {

enum class Kind { right, wrong };

inline constexpr const char* kNodeName = "mark";
inline constexpr const char* kRight = "✔\uFE0F";
inline constexpr const char* kWrong = "✖\uFE0F";
inline constexpr float kWrongSeconds = 1.4f;

// Puts the mark on target (replacing one there).
void show(lumo::Node& target, Kind kind);
// Takes it away (a square emptied, an item picked up again).
void clear(lumo::Node& target);

}  // namespace game::mark
