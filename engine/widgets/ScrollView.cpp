#include "engine/widgets/ScrollView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"

namespace lumo {

void ScrollView::on_create() { node().clip_children = true; }

// 0 when the content's lower edge is at the viewport's lower edge, 1 when
// its upper edge is at the viewport's upper edge (likewise left/right).
Vec2 ScrollView::normalized_position() const {
  Node* c = content.get();
  if (!c) return {0, 0};
  const WorldRect v = node().world_rect(), r = c->world_rect();
  auto norm = [](float view_lo, float view_len, float lo, float len) {
    const float range = len - view_len;
    return range <= 0 ? 0.0f : std::clamp((view_lo - lo) / range, 0.0f, 1.0f);
  };
  return {norm(v.x, v.w, r.x, r.w), norm(v.y, v.h, r.y, r.h)};
}

void ScrollView::set_normalized_position(Vec2 p) {
  Node* c = content.get();
  if (!c) return;
  const WorldRect v = node().world_rect(), r = c->world_rect();
  Vec2 target = c->world_position();
  if (horizontal && r.w > v.w) target.x += (v.x - p.x * (r.w - v.w)) - r.x;
  if (vertical && r.h > v.h) target.y += (v.y - p.y * (r.h - v.h)) - r.y;
  c->set_world_position(target);
}

void ScrollView::drag_by(Vec2 delta) {
  Node* c = content.get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  const WorldRect v = node().world_rect(), r = c->world_rect();
  // Keep the viewport inside the content.
  auto clamp_move = [](float d, float view_lo, float view_len, float lo, float len) {
    if (len <= view_len) return 0.0f;
    const float new_lo = std::clamp(lo + d, view_lo + view_len - len, view_lo);
    return new_lo - lo;
  };
  delta.x = clamp_move(delta.x, v.x, v.w, r.x, r.w);
  delta.y = clamp_move(delta.y, v.y, v.h, r.y, r.h);
  c->set_world_position(c->world_position() + delta);
}

void ScrollView::on_update() {
  // Report every change of position, whoever moved the content.
  const Vec2 p = normalized_position();
  if (p == last_reported_) return;
  const bool first = last_reported_.x < 0;
  last_reported_ = p;
  if (!first && on_value_changed) {
    on_value_changed(p);
    // A handler may move the content itself (a limit that puts it back); the
    // next change is measured from where it left it, or a repeat of the
    // refused position would go unreported.
    last_reported_ = normalized_position();
  }
}

void ScrollView::describe(nlohmann::json& out) const {
  Component::describe(out);
  const Vec2 p = normalized_position();
  out["position"] = {p.x, p.y};
}

}  // namespace lumo
