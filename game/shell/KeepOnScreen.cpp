#include "game/shell/KeepOnScreen.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace game {

void KeepOnScreen::on_update() {
  lumo::Node& n = node();
  const lumo::Node* parent = n.parent();
  if (!parent) return;
  const float half = parent->local_size().y / 2;
  const float h = n.local_size().y;
  if (h <= 0) return;
  const float y = n.rect.pos.y;
  // The pivot's share of the height below it: within these bounds the card's
  // bottom and top both stay inside the screen.
  const float lowest = (y + h - half + margin) / h;
  const float highest = (y + half - margin) / h;
  float p = 0.5f;
  if (lowest <= highest) p = std::clamp(0.5f, lowest, highest);
  n.rect.pivot.y = p;
}

}  // namespace game
