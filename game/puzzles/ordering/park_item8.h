#pragma once
// One numbered slot of the ordering column. It holds one item at most, named
// in `occupant`; an item put in it glides to its centre.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/widgets/BoxCollider.h"
#include "engine/widgets/Text.h"

namespace game {

class park_item8 : public lumo::Component {
 public:
  lumo::Ref<lumo::Text> text_num_park;
  lumo::Ref<lumo::BoxCollider> collider;
  lumo::Ref<lumo::Node> occupant;  // the item in the slot; none when free

  bool free() const { return !occupant; }
  void setItem(lumo::Node& item);
  void MoveOverSeconds(lumo::Node& objectToMove, lumo::Vec2 end, float seconds);

  const char* kind() const override { return "park_item8"; }
  void describe(nlohmann::json& out) const override;
};

}  // namespace game
