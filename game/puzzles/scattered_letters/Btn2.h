#pragma once
// One cell of the scattered letters' board, a letter button or a blank gap.
// The pointer reaches it when pressed on it and each time the held pointer
// enters it; both go to `touch`, which hands the cell to the controller.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerTarget.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game {

class Manger2;

class Btn2 : public lumo::Component, public lumo::PointerTarget {
 public:
  int id = 0;      // the cell number; set for letter cells
  int CharId = 0;  // the cell's letter id
  bool isBtnClicked = false;
  bool isBtnSolved = false;
  bool isHintOpen = false;
  lumo::Ref<lumo::Text> text;
  lumo::Ref<lumo::Image> background;
  lumo::Ref<lumo::Animation> anim;
  lumo::Ref<Manger2> manger2;  // set by whoever builds it: the controller or the scene

  void touch();

  void on_pointer_down() override { touch(); }
  void on_pointer_enter() override { touch(); }

  const char* kind() const override { return "Btn2"; }
  void describe(nlohmann::json& out) const override;

};

}  // namespace game
