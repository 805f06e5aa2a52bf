#pragma once
// One numbered group area of the sorting board. Its places stand in two
// columns (one when the row holds three areas or more); an item dropped on
// the area glides to the first free one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/widgets/BoxCollider.h"
#include "engine/widgets/Text.h"

namespace game {

class Park7 : public lumo::Component {
 public:
  lumo::Ref<lumo::Text> text_park_num;
  lumo::Ref<lumo::BoxCollider> collider;
  lumo::Ref<lumo::Node> places;  // its children are the places, in order; a free one has no child

  // Sizes the area to `width` and stands `count` places in it; the others are put away.
  void arrange(float width, int count);
  // The first free place, or nothing when the area is full.
  lumo::Node* free_place() const;
  // On the first free place: a glide there, and the item becomes the place's
  // child. A full area does nothing.
  void setItem(lumo::Node& item);
  void MoveOverSeconds(lumo::Node& objectToMove, lumo::Vec2 end, float seconds);

  const char* kind() const override { return "Park7"; }
};

}  // namespace game
