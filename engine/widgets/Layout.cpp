#include "engine/widgets/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"

namespace lumo {

void Layout::apply() {
  Node& self = node();
  std::vector<Node*> kids;
  {
    Node::WalkGuard guard(self);
    for (const auto& c : self.children())
      if (c->active_self() && !c->destroy_pending()) kids.push_back(c.get());
  }
  // Right to left: the first child takes the right end, so place the list
  // reversed from the left with the alignment mirrored.
  Align main = main_align, cross = cross_align;
  if (right_to_left) {
    if (axis == Axis::row) {
      std::reverse(kids.begin(), kids.end());
      main = main == Align::start ? Align::end : main == Align::end ? Align::start : main;
    } else {
      cross = cross == Align::start ? Align::end : cross == Align::end ? Align::start : cross;
    }
  }

  const bool row = axis == Axis::row;
  float total = 0;
  for (Node* k : kids) total += row ? k->local_size().x : k->local_size().y;
  if (!kids.empty()) total += spacing * float(kids.size() - 1);

  if (fit) {
    if (row)
      self.rect.size.x = total + padding.left + padding.right;
    else
      self.rect.size.y = total + padding.top + padding.bottom;
  }

  const WorldRect r = self.local_rect();
  const float x0 = r.x + padding.left, x1 = r.x + r.w - padding.right;
  const float y0 = r.y + padding.bottom, y1 = r.y + r.h - padding.top;
  const Vec2 centre = r.center();

  // `cursor` is where the next child's leading edge goes: its left edge in a
  // row, its top edge in a column.
  float cursor = 0;
  if (row)
    cursor = main == Align::start ? x0 : main == Align::end ? x1 - total : x0 + ((x1 - x0) - total) / 2;
  else
    cursor = main == Align::start ? y1 : main == Align::end ? y0 + total : y1 - ((y1 - y0) - total) / 2;

  for (Node* k : kids) {
    const Vec2 s = k->local_size();
    float left, bottom;
    if (row) {
      left = cursor;
      cursor += s.x + spacing;
      bottom = cross == Align::start ? y1 - s.y : cross == Align::end ? y0 : (y0 + y1) / 2 - s.y / 2;
    } else {
      bottom = cursor - s.y;
      cursor -= s.y + spacing;
      left = cross == Align::start ? x0 : cross == Align::end ? x1 - s.x : (x0 + x1) / 2 - s.x / 2;
    }
    k->rect.anchor({0.5f, 0.5f});
    k->rect.pos = {left + k->rect.pivot.x * s.x - centre.x, bottom + k->rect.pivot.y * s.y - centre.y};
  }
}

}  // namespace lumo
