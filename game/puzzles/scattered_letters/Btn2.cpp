/*
 * Forwards a touch to Manger2, dropping cells already chosen or solved so that a drag cannot take
 * one twice.
 */
#include "game/puzzles/scattered_letters/Btn2.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/puzzles/scattered_letters/Manger2.h"

using namespace lumo;

namespace game {

void Btn2::touch() {
  // Blank gaps stop here too: build_board marks them solved and leaves their id at 0.
  if (isBtnSolved || isBtnClicked) return;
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
