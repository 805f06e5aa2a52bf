#pragma once
// The panel of one hidden word: sized to the word from the start, it shows
// one slot per letter (so the player sees the word's length), right to left
// as the word reads and as the board's rows run; a letter the help reveals
// fills its slot, and the found word shows whole.
#include <string>
#include <vector>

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
  // orders it), sizes the panel to it, hides the label and lays out the
  // word's empty slots, its first letter at the right.
  void setUp(const std::string& word);
  // The help revealed the word's `letter`-th letter (spaces not counted):
  // its slot shows it.
  void reveal(size_t letter);
  // Whether the word is showing (found, completed by the help or restored).
  bool shown() const;
  // Shows the word on its colour.
  void show(lumo::Color color);

  // The panel's width for a word of `units` UTF-16 code units, spaces included.
  static float width_for(size_t units);
  static constexpr float kHeight = 40;

  const char* kind() const override { return "Panel_word"; }

 private:
  std::vector<lumo::Ref<lumo::Text>> slot_letters_;  // the same order
  lumo::Ref<lumo::Node> slots_;
};

}  // namespace game
