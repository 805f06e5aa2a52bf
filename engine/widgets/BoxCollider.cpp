/*
 * Derives a collider's world box from its node's transform and tests two live colliders for
 * overlap.
 */
#include "engine/widgets/BoxCollider.h"

#include "engine/core/Node.h"

namespace lumo {

WorldRect BoxCollider::world_box() const {
  const Transform2D t = node().world_transform();
  const WorldRect own = node().world_rect();
  // One non-positive side is enough to use the node's whole rectangle.
  if (size.x <= 0 || size.y <= 0) {
    return {own.x + offset.x * t.scale, own.y + offset.y * t.scale, own.w, own.h};
  }
  // At scale 2, an offset of 10 moves the centre by 20.
  const Vec2 c = own.center() + offset * t.scale;
  const Vec2 s = size * t.scale;
  return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

bool BoxCollider::touching(const BoxCollider& other) const {
  if (!live() || !other.live() || &other == this) return false;
  return world_box().overlaps(other.world_box());
}

}  // namespace lumo
