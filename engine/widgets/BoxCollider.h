#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumo {

// An axis-aligned box in world space; by default the node's own rectangle.
class BoxCollider : public Component {
 public:
  Vec2 size{0, 0};  // zero: the node's size
  Vec2 offset{0, 0};
  WorldRect world_box() const;
  bool touching(const BoxCollider& other) const;
  const char* kind() const override { return "collider"; }
};

}  // namespace lumo
