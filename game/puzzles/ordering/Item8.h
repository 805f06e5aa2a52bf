#pragma once
// One item of the ordering board: a picture or a short text, with its true
// position and the slot it lies in. It waits in its holder; a press picks
// it up (unless help has locked it in its true slot).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerTarget.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"

namespace game {

class Manger8;

class Item8 : public lumo::Component, public lumo::PointerTarget {
 public:
  lumo::Ref<lumo::RawImage> rawImage;
  lumo::Ref<lumo::ArabicText> arabicText;
  int trueOrder = 0;  // its true position, from 1
  int nowOrder = 0;   // the slot it lies in; 0 for none
  lumo::Ref<lumo::Node> true_mark;  // showing: help placed the item, and it stays there
  lumo::Ref<Manger8> manger;
  lumo::Ref<lumo::Node> startParent;  // its holder

  bool locked() const;
  void Down();
  // Back to its holder, unless locked.
  void rest();
  void MoveOverSeconds(lumo::Node& objectToMove, lumo::Vec2 end, float seconds);

  void on_pointer_down() override { Down(); }
  const char* kind() const override { return "Item8"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_start() override;
};

}  // namespace game
