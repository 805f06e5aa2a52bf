#pragma once
// Where the map's step buttons sit: a winding path from the bottom of the
// column up, one step every `spacing` units. The spacing matches the map's
// shift of 52 units per step, so that after the shift the frontier's button
// is in view wherever it is; the column is tall enough that the scroll limit
// (the frontier's share of the column) always lies above that shift.
#include "engine/core/Math.h"

namespace game::map_layout {

inline constexpr float spacing = 52;
inline constexpr float foot = 200;   // below the first button
inline constexpr float head = 760;   // above the hundredth
inline constexpr float column_width = 414;
inline constexpr float column_height = foot + 100 * spacing + head;
inline constexpr float header_height = 130;  // the map's top bar, over the shell's row

// The centre of button slot i (from 0), from the column's bottom centre.
lumo::Vec2 slot_position(int i);

}  // namespace game::map_layout
