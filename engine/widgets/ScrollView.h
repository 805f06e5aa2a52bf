#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerTarget.h"

namespace lumo {

// A viewport (this node, which clips) over a larger content node that the
// player drags. The normalised position runs from 0 (content's bottom or left
// edge in view) to 1 (top or right edge in view).
class ScrollView : public Component, public PointerTarget {
 public:
  Ref<Node> content;
  bool vertical = true;
  bool horizontal = false;
  std::function<void(Vec2)> on_value_changed;

  Vec2 normalized_position() const;
  void set_normalized_position(Vec2 p);
  // Moves the content by a world-unit delta, kept inside its range.
  void drag_by(Vec2 delta);

  bool takes_pointer() const override { return true; }
  const char* kind() const override { return "scroll_view"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_create() override;
  void on_update() override;

 private:
  Vec2 last_reported_{-1, -1};
};

}  // namespace lumo
