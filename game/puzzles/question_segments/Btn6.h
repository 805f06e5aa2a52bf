#pragma once
// One segment of the board: a button with a piece of answer text. A tap
// selects it or, when it is selected, takes it out of the selection; the
// rules are the scene's question-segments controller's.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game {

class Manger6;

class Btn6 : public lumo::Component {
 public:
  bool isBtnClicked = false;
  lumo::Ref<Manger6> manger;  // set by whoever builds it: the controller or the scene
  int id = 0;  // index into the level's `chars`
  lumo::Ref<lumo::ArabicText> artext;
  // The label the text shows in: the same one, as this engine's labels join
  // and order Arabic themselves.
  lumo::Ref<lumo::Text> text;
  lumo::Ref<lumo::Image> background;
  lumo::Ref<lumo::Button> button;

  void click();
  // The text the segment adds to a selection.
  const std::string& segment_text() const;
  // Whether the player can tap it: neither blank nor used.
  bool on_board() const;
  // Takes it off the board, leaving its gap in the row.
  void remove_from_board();

  const char* kind() const override { return "Btn6"; }
  void describe(nlohmann::json& out) const override;

};

}  // namespace game
