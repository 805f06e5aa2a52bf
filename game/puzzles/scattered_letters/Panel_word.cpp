/*
 * Lays out one word's panel and switches it between two states: a row of slots with hidden
 * letters, and the whole word on a colour. setUp comes first, because it sizes the node and
 * creates the slots that reveal later turns on one at a time. show hides those slots and activates
 * the label, and that label's active flag is the only record of the word being open, which shown
 * reads back.
 */
#include "game/puzzles/scattered_letters/Panel_word.h"

#include "engine/core/Node.h"
#include "engine/text/Utf16.h"
#include "game/shell/Theme.h"

#include <algorithm>

using namespace lumo;

namespace game {

// Any count outside 2 to 11, including 0 and 1, falls to the default of 200.
float Panel_word::width_for(size_t units) {
  switch (units) {
    case 2:
    case 3:
    case 4: return 60;
    case 5:
    case 6: return 80;
    case 7: return 100;
    case 8: return 120;
    case 9: return 140;
    case 10: return 160;
    case 11: return 180;
    default: return 200;
  }
}

void Panel_word::setUp(const std::string& word) {
  ArabicText* label = text.get();
  if (label) label->text = word;
  const float width = width_for(utf16_length(word));
  node().rect.size = {width, kHeight};
  if (label) label->node().set_active(false);

  // One slot per character, spaces left as gaps; the first at the right.
  std::vector<std::string> chars;
  for (size_t i = 0; i < word.size(); i += utf8_char_bytes(word, i))
    chars.push_back(word.substr(i, utf8_char_bytes(word, i)));
  // A repeated setUp must drop the earlier slots and their references first, otherwise two rows
  // would overlap. Clearing before the empty-word return also leaves reveal with nothing to index.
  if (Node* old = slots_.get()) old->destroy();
  slot_letters_.clear();
  if (chars.empty()) return;
  Node& slots = node().add_child("slots");
  slots.rect.fill();
  slots_ = slots.ref();
  // Ten units of the width stay free, five at each end. A four-letter word is 60 wide, so the
  // pitch is 12.5 and the slot centres run from 18.75 on the right down to -18.75.
  const float pitch = (width - 10) / float(chars.size());
  const float dash = std::max(4.f, pitch * 0.7f);
  for (size_t k = 0; k < chars.size(); ++k) {
    // k still advances over a space, which leaves the gap, but slot_letters_ does not grow, so its
    // indexes count letters only. In "ab cd" the c has k = 3 and slot index 2.
    if (chars[k] == " ") continue;
    const float x = (width - 10) / 2 - pitch * (float(k) + 0.5f);
    Node& slot = slots.add_child("slot" + std::to_string(slot_letters_.size()));
    slot.rect.pos = {x, 0};
    slot.rect.size = {pitch, kHeight};
    Node& mark = slot.add_child("dash");
    mark.rect.pos = {0, -11};
    mark.rect.size = {dash, 4};
    Image& line = mark.add<Image>();
    line.color = theme::slot;
    line.corner_radius = 2;
    line.catch_pointer = false;
    Node& letter = slot.add_child("letter");
    letter.rect.size = {pitch + 2, kHeight - 8};
    letter.rect.pos = {0, 3};
    ArabicText& t = letter.add<ArabicText>();
    t.text = chars[k];
    t.font_size = std::min(20.f, pitch * 1.15f);
    t.bold = true;
    t.wrap = false;
    t.centre_ink = true;
    t.color = theme::revealed;  // the help's green, dark enough to read
    letter.set_active(false);
    slot_letters_.push_back(t.ref<Text>());
  }
}

// An index past the last letter is ignored, and revealing the same letter twice changes nothing.
void Panel_word::reveal(size_t letter) {
  if (letter >= slot_letters_.size()) return;
  if (Text* t = slot_letters_[letter].get()) t->node().set_active(true);
}

bool Panel_word::shown() const {
  const ArabicText* label = text.get();
  return label && label->node().active_self();
}

void Panel_word::show(Color color) {
  if (Image* bg = background.get()) bg->color = color;
  if (Node* s = slots_.get()) s->set_active(false);
  if (ArabicText* label = text.get()) {
    label->color = Color::white();
    label->node().set_active(true);
  }
}

}  // namespace game
