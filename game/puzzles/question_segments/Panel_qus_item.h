#pragma once
// One question panel: the question, and below it the answer as the player
// has it so far (a "*" for every character, the half a help showed, or the
// whole answer), and the mark that shows once it is solved.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Text.h"

namespace game {

class Panel_qus_item : public lumo::Component {
 public:
  lumo::Ref<lumo::ArabicText> text_qus;
  lumo::Ref<lumo::ArabicText> text_ans;
  lumo::Ref<lumo::Node> Panel_Text_ans;

  const char* kind() const override { return "Panel_qus_item"; }
};

}  // namespace game
