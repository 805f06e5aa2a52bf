#pragma once
#include <memory>
#include <string>

#include "engine/widgets/Graphic.h"
#include "engine/widgets/Material.h"

namespace lumo {

// Sprites are styles drawn by code, not bitmaps.
enum class Sprite {
  none,           // a plain filled rectangle (rounded by corner_radius)
  simple_square,  // a flat letter square with a thin border
  d3_square,      // a raised letter square with a visible lower edge
  circle,
};
const char* sprite_name(Sprite s);

class Image : public Graphic {
 public:
  Sprite sprite = Sprite::none;
  float corner_radius = 0;
  Color outline = Color::clear();  // border colour; clear means none
  float outline_width = 0;
  // A soft drop shadow this many units wide under the shape (panels, buttons); 0 means none.
  float shadow = 0;
  // When set, the image is painted by the material's blend instead of `color`.
  std::shared_ptr<Material> material;
  const char* kind() const override { return "image"; }
  void describe(nlohmann::json& out) const override;
};

}  // namespace lumo
