/*
 * Small node builders: label() puts an ArabicText on a node made by box() and returns it, so the
 * caller can style it further, as with bold.
 */
#include "engine/services/StandInViews.h"

namespace lumo::stand_in {

Node& box(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
  Node& n = parent.add_child(name);
  n.rect.pos = pos;
  n.rect.size = size;
  return n;
}

Text& label(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, float font_size,
            Color color) {
  auto& t = box(parent, name, pos, size).add<ArabicText>();
  t.text = text;
  t.font_size = font_size;
  t.color = color;
  return t;
}

}  // namespace lumo::stand_in
