#pragma once
// One of the ten letter buttons of the crossword's stand. Its `id` is its
// stand slot; taps go to the scene's crossword controller.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game {

class Manger1;

class Btn1 : public lumo::Component {
 public:
  lumo::Ref<Manger1> manger;  // set by whoever builds it: the controller or the scene
  int id = 0;
  lumo::Ref<lumo::Text> text;
  int charNum = 0;
  lumo::Ref<lumo::Image> background;
  bool isBtnClicked = false;
  int link_square = -1;

  void tap();
  void set_color(lumo::Color color);

  const char* kind() const override { return "Btn1"; }
  void describe(nlohmann::json& out) const override;

};

}  // namespace game
