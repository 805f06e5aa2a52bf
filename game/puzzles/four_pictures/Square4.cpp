/*
 * Keeps one answer square's letter and colours, and hands its tap to the controller, whose
 * click_square undoes the link to the letter button.
 */
#include "game/puzzles/four_pictures/Square4.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/puzzles/Ink.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/shell/SoundsManger.h"
#include "game/puzzles/Chars.h"

using namespace lumo;

namespace game {

void Square4::click(bool isRunSound) {
  if (empty()) return;
  Manger4* m = manger.get();
  if (!m || m->isWon) return;  // a solved board takes no more input
  m->click_square(*this);
  if (isRunSound) play_cue(&SoundsManger::clickSquare);
}

// Leaves id_btn_link alone, so empty() does not change until the caller sets the link as well. An
// id past the alphabet shows no text but is still stored.
void Square4::set_letter(int id) {
  num_char = id;
  if (Text* t = text.get()) t->text = id >= 0 && id < Chars::count ? Chars::arr[size_t(id)] : std::string();
}

void Square4::set_color(Color color) {
  if (Image* bg = background.get()) bg->color = color;
  if (Text* t = text.get()) t->color = ink_for(color);
}

void Square4::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["index"] = index;
  out["num_char"] = num_char;
  out["id_btn_link"] = id_btn_link;
  out["isCharShown"] = isCharShown;
}

}  // namespace game
