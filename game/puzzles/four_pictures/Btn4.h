#pragma once
// One letter button of the four pictures. Its `id` is its place in the
// controller's `btns`; taps go to the scene's controller. A keyboard or any
// other route presses it as a finger does, through tap(); `text` shows its
// letter and free() says whether it can still type it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game {

class Manger4;

class Btn4 : public lumo::Component {
 public:
  lumo::Ref<Manger4> manger;  // set by whoever builds it: the controller or the scene
  lumo::Ref<lumo::Text> text;
  lumo::Ref<lumo::Image> background;
  int id = 0;
  int num_char = 0;
  int id_square_link = -1;  // the square holding this button's letter; -1 when free

  void tap();
  bool free() const { return id_square_link == -1; }
  void set_color(lumo::Color color);

  const char* kind() const override { return "Btn4"; }
  void describe(nlohmann::json& out) const override;

};

}  // namespace game
