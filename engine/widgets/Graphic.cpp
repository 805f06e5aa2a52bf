/*
 * Formats colours as hex text and adds a graphic's own colour to its description.
 */
#include "engine/widgets/Graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace lumo {

std::string color_hex(const Color& c) {
  // Clamping keeps each channel to two digits; 0.5 rounds to 128, written 80.
  auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

void Graphic::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["color"] = color_hex(color);
}

}  // namespace lumo
