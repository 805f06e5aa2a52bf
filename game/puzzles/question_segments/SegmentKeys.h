#pragma once
// Playing the question segments from a desktop keyboard, through the
// controller's own operations: the arrows move a cursor over the segments
// still on the board (in reading order: rows from the top, each from the
// right), Enter takes the segment under it as a tap would (again: puts it
// back), Backspace is the clear button.
#include "engine/core/Node.h"

namespace game {

class Manger6;

void add_segment_keys(lumo::Node& root, Manger6& m);

}  // namespace game
