/*
 * Names sprite styles and adds a chosen one to the image's description.
 */
#include "engine/widgets/Image.h"

#include <nlohmann/json.hpp>

namespace lumo {

const char* sprite_name(Sprite s) {
  switch (s) {
    case Sprite::simple_square: return "simple_square";
    case Sprite::d3_square: return "d3_square";
    case Sprite::circle: return "circle";
    // Leaves the switch for the shared return, which also covers values outside the enum.
    case Sprite::none: break;
  }
  return "none";
}

void Image::describe(nlohmann::json& out) const {
  Graphic::describe(out);
  if (sprite != Sprite::none) out["sprite"] = sprite_name(sprite);
}

}  // namespace lumo
