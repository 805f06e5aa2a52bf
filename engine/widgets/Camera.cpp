/*
 * Maps between screen pixels and world units through the rectangle the camera sees, and keeps the
 * camera registered with the engine from creation to destruction.
 */
#include "engine/widgets/Camera.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace lumo {

WorldRect Camera::view_rect(Vec2 screen) const {
  const float h = 2 * ortho_size;
  // A 400 by 800 screen with ortho_size 448 sees 448 by 896 units.
  const float w = h * screen.x / std::max(1.0f, screen.y);
  const Vec2 c = node().world_position();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec2 Camera::screen_to_world(Vec2 s, Vec2 screen) const {
  const WorldRect v = view_rect(screen);
  // Screen y grows downwards and world y upwards, so s.y = 0 lands on the top edge.
  return {v.x + s.x / screen.x * v.w, v.y + v.h - s.y / screen.y * v.h};
}

Vec2 Camera::world_to_screen(Vec2 w, Vec2 screen) const {
  const WorldRect v = view_rect(screen);
  return {(w.x - v.x) / v.w * screen.x, (v.y + v.h - w.y) / v.h * screen.y};
}

void Camera::on_create() { engine().add_camera(*this); }
void Camera::on_destroy() { engine().remove_camera(*this); }

void Camera::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["ortho_size"] = ortho_size;
}

}  // namespace lumo
