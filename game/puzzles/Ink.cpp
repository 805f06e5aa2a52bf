/*
 * Picks ink by weighted luminance: g = 1 alone gives 0.7152, over 0.7, so dark ink.
 */
#include "game/puzzles/Ink.h"

#include "game/shell/Theme.h"

namespace game {

lumo::Color ink_for(lumo::Color c) {
  const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  return luminance > 0.7f ? theme::ink : lumo::Color::white();
}

}  // namespace game
