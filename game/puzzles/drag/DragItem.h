#pragma once
// The card every draggable item is made of: a white card that takes the
// press, a picture or a text on it, the lock mark help puts on it, a
// collider on the card's own rectangle (a drop counts every target the card
// overlaps) and its glide.
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"

namespace game {

struct DragItemParts {
  lumo::Node& node;
  lumo::Ref<lumo::RawImage> picture;
  lumo::Ref<lumo::ArabicText> text;
  lumo::Ref<lumo::Node> mark;
};

DragItemParts drag_item(lumo::Node& parent, lumo::Vec2 size, float font_size);

}  // namespace game
