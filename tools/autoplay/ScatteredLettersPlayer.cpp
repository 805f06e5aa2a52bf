/*
 * Solves the board with one held drag per word, taking the cells from the answers in Manger2::web.
 * solve() waits until the board is ready, then passes each word whose panel is not yet shown to
 * drag_word(), which presses, moves and releases through the Driver. Neither keeps the controller
 * across input: they look it up again, because a drag can end the scene.
 */
#include "tools/autoplay/ScatteredLettersPlayer.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/Panel_word.h"
#include "game/shell/Manger_base.h"
#include "game/puzzles/Chars.h"
#include "tools/autoplay/Driver.h"

using namespace lumo;
using game::Btn2;
using game::Chars;
using game::Manger2;

namespace autoplay {

namespace {

Manger2* controller(Driver& d) { return d.engine().find_one<Manger2>(); }

// "word 2 (عنب)": how the messages name a word, with the letters the player knows.
std::string word_name(int w) {
  std::string text;
  // Words are counted from 0 here but from 1 in messages, so w = 1 reads "word 2".
  for (int cell : Manger2::web.qus[size_t(w)].ans) text += letter(Manger2::web.chars[size_t(cell)]);
  return "word " + std::to_string(w + 1) + " (" + text + ")";
}

std::string cell_name(int cell) { return "cell " + std::to_string(cell); }

// A word without a panel counts as not found.
bool found(const Manger2& m, int w) {
  const game::Panel_word* p = m.panel(w);
  return p && p->shown();
}

}  // namespace

bool ScatteredLettersPlayer::solve(Driver& d) {
  if (!d.wait_until([&] {
        const Manger2* m = controller(d);
        return m && m->ready();
      }, 2, "the scattered letters board was not finished within 2 s"))
    return false;
  const size_t words = Manger2::web.qus.size();
  for (size_t w = 0; w < words; ++w) {
    // Asked before the controller is looked up, so that a win that has already closed the board is
    // not reported as a failure.
    if (step_won(d.engine())) return true;
    Manger2* m = controller(d);
    if (!m) return d.fail("the scattered letters left the screen before the step was won");
    if (found(*m, int(w))) continue;
    if (!drag_word(d, int(w))) return false;
  }
  return d.wait_until([&] { return step_won(d.engine()); }, 1, "every word is found, but the win panel did not show");
}

bool ScatteredLettersPlayer::drag_word(Driver& d, int w) {
  const std::vector<int>& cells = Manger2::web.qus[size_t(w)].ans;
  for (size_t k = 0; k < cells.size(); ++k) {
    Manger2* m = controller(d);
    Btn2* b = m ? m->btn(cells[k]) : nullptr;
    if (!b) return d.fail(word_name(w) + ": the board has no button for " + cell_name(cells[k]));
    const std::string what = "the letter " + letter(b->CharId) + " (" + cell_name(cells[k]) + ") of " + word_name(w);
    // Only the first cell presses; the others move the pointer that is still held, so the word
    // stays one drag.
    if (!(k == 0 ? d.press(b->node(), what) : d.move(b->node(), what))) return false;
    m = controller(d);
    if (!m) return d.fail("the scattered letters left the screen while " + word_name(w) + " was being dragged");
    // After cell k the selection must hold k + 1 cells and end with this one: at k = 2, three
    // cells. This catches a letter that was missed and an extra one picked up on the way.
    if (m->selected_btns.size() != k + 1 || m->selected_btns.back() != cells[k]) {
      // Let go before failing, so the pointer is not left held down.
      d.release();
      return d.fail(word_name(w) + ": the drag did not take " + what + " (" + std::to_string(m->selected_btns.size()) +
                    " letters selected)");
    }
  }
  if (!d.release()) return false;
  Manger2* m = controller(d);
  if (!m) return true;  // the last word can end the scene (the last step of the game)
  if (!found(*m, w)) return d.fail("dragging " + word_name(w) + " letter by letter did not find it");
  return true;
}

}  // namespace autoplay
