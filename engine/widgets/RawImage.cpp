/*
 * Sizes the node from its texture and describes that texture; an empty one leaves the size alone
 * and reports only its path.
 */
#include "engine/widgets/RawImage.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"

namespace lumo {

void RawImage::set_native_size() {
  if (!texture.empty()) node().rect.size = {float(texture.width), float(texture.height)};
}

void RawImage::describe(nlohmann::json& out) const {
  Graphic::describe(out);
  out["texture"] = texture.path;
  if (!texture.empty()) out["texture_size"] = {texture.width, texture.height};
}

}  // namespace lumo
