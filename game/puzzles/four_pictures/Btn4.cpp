#include "game/puzzles/four_pictures/Btn4.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/puzzles/four_pictures/Manger4.h"

using namespace lumo;

namespace game {

void Btn4::on_start() { controller(); }

Manger4* Btn4::controller() {
  // Normally found when the button starts; a tap in the very frame it was
  // made looks the controller up there and then.
  if (!controller_)
    if (Manger4* m = engine().find_one<Manger4>()) controller_ = m->ref<Manger4>();
  return controller_.get();
}

void Btn4::tap() {
  if (Manger4* m = controller()) m->click(*this);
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
