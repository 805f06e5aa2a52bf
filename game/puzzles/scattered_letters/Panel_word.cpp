#include "game/puzzles/scattered_letters/Panel_word.h"

#include "engine/core/Node.h"
#include "engine/text/Utf16.h"

using namespace lumo;

namespace game {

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
  node().rect.size = {width_for(utf16_length(word)), kHeight};
  if (label) label->node().set_active(false);
}

bool Panel_word::shown() const {
  const ArabicText* label = text.get();
  return label && label->node().active_self();
}

void Panel_word::show(Color color) {
  if (Image* bg = background.get()) bg->color = color;
  if (ArabicText* label = text.get()) {
    label->color = Color::white();
    label->node().set_active(true);
  }
}

}  // namespace game
