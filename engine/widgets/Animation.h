#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumo {

// A small named tween on its node: "pop" (grows in with a bounce), "slide"
// (moves in from below), "fade" (from transparent), "pulse" (a short beat).
// With the player's less-motion choice every one of them plays as a fade.
class Animation : public Component {
 public:
  float duration = 0.35f;
  float slide_distance = 120;
  bool play(const std::string& name);  // false for an unknown name
  bool playing() const { return !current_.empty(); }
  bool busy() const override { return playing(); }
  const std::string& current() const { return current_; }
  const char* kind() const override { return "animation"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_update() override;
  void on_disable() override;

 private:
  void apply(float t);
  void finish();
  std::string current_;
  float elapsed_ = 0;
  Vec2 rest_pos_;
};

}  // namespace lumo
