/*
 * Passes a stand button's tap to the crossword controller, which decides what it does and keeps
 * the button's letter, link and used flag in step.
 */
#include "game/puzzles/crossword/Btn1.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/puzzles/crossword/Manger1.h"

using namespace lumo;

namespace game {

void Btn1::tap() {
  // Without a live controller the tap is dropped.
  if (Manger1* m = manger.get()) m->clickBtn(*this);
}

void Btn1::set_color(Color color) {
  if (Image* bg = background.get()) bg->color = color;
}

void Btn1::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["id"] = id;
  out["charNum"] = charNum;
  out["isBtnClicked"] = isBtnClicked;
  out["link_square"] = link_square;
}

}  // namespace game
