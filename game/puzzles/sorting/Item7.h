#pragma once
// One item of the sorting board: a picture or a short text, with the group
// it belongs to and the area it lies in. A press picks it up (unless help
// has locked it in its true group); its controller does the rest.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerTarget.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"

namespace game {

class Manger7;

class Item7 : public lumo::Component, public lumo::PointerTarget {
 public:
  lumo::Ref<lumo::RawImage> rawImage;
  lumo::Ref<lumo::Node> true_mark;  // showing: help placed the item, and it stays there
  lumo::Ref<Manger7> manger;
  lumo::Vec2 startPosition;  // home, in world units
  int nowPark = 0;           // the area it lies in; 0 for none
  int trueGroupID = 0;       // its group, from 1
  lumo::Ref<lumo::ArabicText> arabicText;

  bool locked() const;
  void Down();
  // Home, unless locked.
  void rest();
  void MoveOverSeconds(lumo::Node& objectToMove, lumo::Vec2 end, float seconds);

  void on_pointer_down() override { Down(); }
  const char* kind() const override { return "Item7"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_start() override;
};

}  // namespace game
