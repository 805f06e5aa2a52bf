#pragma once
// The panel of one hidden word: sized to the word from the start, it stays
// empty until the word is found, then shows it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game {

class Panel_word : public lumo::Component {
 public:
  lumo::Ref<lumo::ArabicText> text;
  lumo::Ref<lumo::Image> background;  // takes the word's colour once it is found

  // Fills the label with the word (in logical order; the label joins and
  // orders it), sizes the panel to it and hides the label.
  void setUp(const std::string& word);
  // Whether the word is showing (found, completed by the help or restored).
  bool shown() const;
  // Shows the word on its colour.
  void show(lumo::Color color);

  // The panel's width for a word of `units` UTF-16 code units, spaces included.
  static float width_for(size_t units);
  static constexpr float kHeight = 40;

  const char* kind() const override { return "Panel_word"; }
};

}  // namespace game
