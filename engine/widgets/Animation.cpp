/*
 * Plays one named tween at a time on the node's scale, position or alpha. play sets the start
 * state, on_update advances it, and finish restores the rest state whether the tween ends, is
 * replaced or is disabled.
 */
#include "engine/widgets/Animation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/app/Preferences.h"
#include "engine/core/Engine.h"

namespace lumo {

bool Animation::play(const std::string& name) {
  if (name != "pop" && name != "slide" && name != "fade" && name != "pulse") {
    log_warning("no animation named '" + name + "'");
    return false;
  }
  // Puts a sliding node back first, or rest_pos_ would be taken mid-slide.
  if (!current_.empty()) finish();
  // The player asked for less motion: whatever would grow, move or beat
  // only fades in, over the same time.
  current_ = engine().preferences().less_motion() ? "fade" : name;
  elapsed_ = 0;
  rest_pos_ = node().rect.pos;
  apply(0);
  return true;
}

void Animation::apply(float t) {
  Node& n = node();
  // An overshooting ease for pop, a smooth one for the others.
  const float smooth = 1 - std::pow(1 - t, 3.0f);
  if (current_ == "pop") {
    // The scale is 0 at t = 0, passes above 1, and settles at 1 when u reaches 0.
    const float s = 1.70158f * 1.5f;
    const float u = t - 1;
    n.scale = 1 + u * u * ((s + 1) * u + s);
  } else if (current_ == "slide") {
    // With a distance of 120, half time gives smooth = 0.875, so the node is 15 below rest.
    n.rect.pos = {rest_pos_.x, rest_pos_.y - slide_distance * (1 - smooth)};
  } else if (current_ == "fade") {
    n.alpha = smooth;
  } else if (current_ == "pulse") {
    n.scale = 1 + 0.12f * std::sin(t * 3.14159265f);
  }
}

void Animation::finish() {
  Node& n = node();
  if (current_ == "pop" || current_ == "pulse") n.scale = 1;
  if (current_ == "slide") n.rect.pos = rest_pos_;
  if (current_ == "fade") n.alpha = 1;
  current_.clear();
}

void Animation::on_update() {
  if (current_.empty()) return;
  elapsed_ += engine().clock().delta;
  // Tested before the division, so a zero duration ends the tween here.
  if (elapsed_ >= duration) {
    finish();
    return;
  }
  apply(std::clamp(elapsed_ / duration, 0.0f, 1.0f));
}

void Animation::on_disable() {
  if (!current_.empty()) finish();
}

void Animation::describe(nlohmann::json& out) const {
  Component::describe(out);
  if (!current_.empty()) out["playing"] = current_;
}

}  // namespace lumo
