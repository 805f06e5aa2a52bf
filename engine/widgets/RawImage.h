#pragma once
#include "engine/resources/Texture.h"
#include "engine/widgets/Graphic.h"

namespace lumo {

// A picture from a texture, scaled to the node's rectangle.
class RawImage : public Graphic {
 public:
  Texture texture;
  float corner_radius = 0;
  void set_native_size();  // the node takes the texture's pixel size
  const char* kind() const override { return "raw_image"; }
  void describe(nlohmann::json& out) const override;
};

}  // namespace lumo
