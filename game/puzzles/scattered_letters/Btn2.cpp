#include "game/puzzles/scattered_letters/Btn2.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/puzzles/scattered_letters/Manger2.h"

using namespace lumo;

namespace game {

void Btn2::on_start() {
  if (Manger2* m = engine().find_one<Manger2>()) manger2 = m->ref<Manger2>();
}

void Btn2::touch() {
  if (isBtnSolved || isBtnClicked) return;
  // Normally found when the button starts; a press in the very frame it was
  // made looks the controller up there and then.
  if (!manger2)
    if (Manger2* m = engine().find_one<Manger2>()) manger2 = m->ref<Manger2>();
  if (Manger2* m = manger2.get()) m->clickBtn(id, CharId);
}

void Btn2::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["id"] = id;
  out["CharId"] = CharId;
  out["isBtnClicked"] = isBtnClicked;
  out["isBtnSolved"] = isBtnSolved;
  out["isHintOpen"] = isHintOpen;
}

}  // namespace game
