/*
 * Adds the text and font size to the graphic's description, and bold when set.
 */
#include "engine/widgets/Text.h"

#include <nlohmann/json.hpp>

namespace lumo {

void Text::describe(nlohmann::json& out) const {
  Graphic::describe(out);
  out["text"] = text;
  out["font_size"] = font_size;
  if (bold) out["bold"] = true;
}

}  // namespace lumo
