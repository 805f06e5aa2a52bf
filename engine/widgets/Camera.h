#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumo {

// An orthographic camera at its node's world position. `ortho_size` is half
// the height it sees, in world units; the width follows the screen's shape.
class Camera : public Component {
 public:
  float ortho_size = 448;
  Color background = Color::black();
  bool is_main = true;

  Vec2 screen_to_world(Vec2 screen, Vec2 screen_size) const;
  Vec2 world_to_screen(Vec2 world, Vec2 screen_size) const;
  WorldRect view_rect(Vec2 screen_size) const;
  float pixels_per_unit(Vec2 screen_size) const { return screen_size.y / (2 * ortho_size); }
  const char* kind() const override { return "camera"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_create() override;
  void on_destroy() override;
};

}  // namespace lumo
