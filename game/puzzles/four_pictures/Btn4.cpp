/*
 * Hands a tap on a letter button to its Manger4, paints its background and writes its numbers to
 * JSON; an empty controller or background reference is skipped.
 */
#include "game/puzzles/four_pictures/Btn4.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/puzzles/four_pictures/Manger4.h"

using namespace lumo;

namespace game {

void Btn4::tap() {
  if (Manger4* m = manger.get()) m->click(*this);
}

void Btn4::set_color(Color color) {
  if (Image* bg = background.get()) bg->color = color;
}

void Btn4::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["id"] = id;
  out["num_char"] = num_char;
  out["id_square_link"] = id_square_link;
}

}  // namespace game
