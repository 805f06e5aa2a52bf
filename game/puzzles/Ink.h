#pragma once
// The ink a letter takes on a coloured square: dark on light colours, white
// on dark ones, so that it reads on every square colour of every puzzle.
#include "engine/core/Math.h"

namespace game {

lumo::Color ink_for(lumo::Color background);

}  // namespace game
