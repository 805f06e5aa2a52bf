/*
 * Toggles a segment on a tap and reports it to Manger6, which keeps the selection, while the
 * background's enabled flag records whether the segment is still on the board.
 */
#include "game/puzzles/question_segments/Btn6.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SoundsManger.h"

using namespace lumo;

namespace game {

void Btn6::click() {
  Manger6* m = manger.get();
  if (!m || !m->takes_input() || !on_board()) return;
  if (isBtnClicked) {
    isBtnClicked = false;
    if (Image* bg = background.get()) bg->color = Color::white();
    m->unClickBtn(*this);
    play_cue(&SoundsManger::clickSquare);
  } else {
    // Set before clickBtn, which may solve a question at once and then clear this flag and remove
    // the segment; setting it afterwards would undo that.
    isBtnClicked = true;
    if (Image* bg = background.get())
      if (Manger_base::instance) bg->color = Manger_base::instance->select2;
    play_cue(&SoundsManger::clickBtn);
    m->clickBtn(*this);
  }
}

const std::string& Btn6::segment_text() const {
  // Static, so the returned reference stays valid after the call when there is no label.
  static const std::string none;
  const ArabicText* t = artext.get();
  return t ? t->text : none;
}

bool Btn6::on_board() const {
  const Image* bg = background.get();
  return bg && bg->enabled();
}

void Btn6::remove_from_board() {
  if (Button* b = button.get()) b->set_enabled(false);
  if (Image* bg = background.get()) bg->set_enabled(false);
  if (ArabicText* t = artext.get()) t->node().set_active(false);
}

void Btn6::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["id"] = id;
  out["isBtnClicked"] = isBtnClicked;
  out["on_board"] = on_board();
}

}  // namespace game
