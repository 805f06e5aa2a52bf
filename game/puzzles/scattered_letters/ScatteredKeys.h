#pragma once
// Playing the scattered letters from a desktop keyboard, through the
// controller's own operations (the cells a drag touches, then its release):
//   - typed letters, then Enter: the word is looked for on the board along a
//     path a finger could drag (each letter within reach of the one before,
//     no cell twice; a path that is one of the step's words first), and that
//     path is dragged; Backspace takes a typed letter back;
//   - the arrows move a cursor over the letters (rows from the top, each
//     from the right); Space starts a path there, extends it with each
//     further letter and, on the path's last letter, ends it.
#include "engine/core/Node.h"

namespace game {

class Manger2;

void add_scattered_keys(lumo::Node& root, Manger2& m);

}  // namespace game
