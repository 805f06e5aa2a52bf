#pragma once
// One round button of the step map. Its template gives the locked look (a
// muted face, a lock badge); the map turns it solved or current.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game {

class Step_btn : public lumo::Component {
 public:
  lumo::Ref<lumo::Image> background;
  lumo::Ref<lumo::Node> lock_img;
  lumo::Ref<lumo::Text> id;
  // The ring that marks the frontier step; hidden on the other buttons.
  lumo::Ref<lumo::Node> halo;

  static constexpr float diameter = 62;
  // The template's own look, which a locked step keeps. The number's colour
  // also serves the current step, on its white face.
  static inline const lumo::Color locked_face = lumo::Color::hex("#ffffff8c");
  static inline const lumo::Color number = lumo::Color::hex("#2b2d42");

  // The button's action: the step number is read back from its label.
  void click();

  // The template: an inactive button with the locked look, at pos in parent.
  static lumo::Node& build(lumo::Node& parent, const std::string& name, lumo::Vec2 pos);

  const char* kind() const override { return "Step_btn"; }
};

}  // namespace game
