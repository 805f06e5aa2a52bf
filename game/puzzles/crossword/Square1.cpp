/*
 * Passes taps on one board cell to the controller and manages the cell's letter and look.
 */
#include "game/puzzles/crossword/Square1.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/puzzles/crossword/Manger1.h"

using namespace lumo;

namespace game {

void Square1::tap() {
  if (isHide || isSquareSolve) return;
  if (Manger1* m = manger.get()) m->clickSquare(*this);
}

void Square1::set_look(Color color, Sprite sprite) {
  if (Image* bg = background.get()) {
    bg->color = color;
    bg->sprite = sprite;
  }
  if (Text* t = text.get()) t->color = ink_for(color);
}

// Resets only isSetChar and the shown text; char_num and link_btn_id keep their values, so a
// caller that gives a letter back must deal with the link itself.
void Square1::clear_letter() {
  isSetChar = false;
  if (Text* t = text.get()) t->text.clear();
}

void Square1::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["id"] = id;
  out["char_num"] = char_num;
  out["isSquareSolve"] = isSquareSolve;
  out["isSetChar"] = isSetChar;
  out["isHide"] = isHide;
  out["link_btn_id"] = link_btn_id;
}

}  // namespace game
