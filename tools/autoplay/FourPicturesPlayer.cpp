/*
 * Types a known answer into a row of squares by tapping letter buttons, one empty square at a
 * time, and then checks the game's verdict. The answer comes as letter ids from Manger4::w.ans,
 * where entry i belongs to square i. The controller is looked up again around each tap, because
 * the last letter can end the scene.
 */
#include "tools/autoplay/FourPicturesPlayer.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/puzzles/four_pictures/Square4.h"
#include "game/shell/Manger_base.h"
#include "game/puzzles/Chars.h"
#include "tools/autoplay/Driver.h"

using namespace lumo;
using game::Btn4;
using game::Chars;
using game::Manger4;
using game::Square4;

namespace autoplay {

namespace {

// Null is taken to mean that the four pictures have left the screen.
Manger4* controller(Driver& d) { return d.engine().find_one<Manger4>(); }

std::string answer() {
  std::string out;
  for (int id : Manger4::w.ans) out += letter(id);
  return out;
}

// The buttons as the player sees them, used ones in brackets.
std::string buttons_picture(const Manger4& m) {
  std::string out;
  for (const auto& r : m.btns) {
    const Btn4* b = r.get();
    if (!b || !b->node().active_in_tree()) continue;
    const Text* t = b->text.get();
    if (!out.empty()) out += ' ';
    out += b->free() ? (t ? t->text : "") : "[" + (t ? t->text : "") + "]";
  }
  return out.empty() ? "(no buttons showing)" : out;
}

// Compares the text shown, not a letter id, so any free button with the same letter will do. An
// answer with a repeated letter uses a different button each time, as used ones are no longer
// free.
Btn4* free_button_showing(const Manger4& m, const std::string& wanted) {
  for (const auto& r : m.btns) {
    Btn4* b = r.get();
    if (!b || !b->free() || !b->node().active_in_tree()) continue;
    if (const Text* t = b->text.get(); t && t->text == wanted) return b;
  }
  return nullptr;
}

// Squares are indexed from 0 and named from 1: index 0 reads as square 1.
std::string square_name(int i) { return "square " + std::to_string(i + 1) + " of " + answer(); }

}  // namespace

bool FourPicturesPlayer::solve(Driver& d) {
  Manger4* m = nullptr;
  if (!d.wait_until([&] { return (m = controller(d)) && !m->squares.empty(); }, 2,
                    "the four pictures' row of squares was not built within 2 s"))
    return false;
  const size_t n = Manger4::w.ans.size();
  for (size_t i = 0; i < n; ++i) {
    // Fetched anew for each square, as the previous tap ran frames in which the scene may have
    // changed.
    m = controller(d);
    if (!m) return d.fail("the four pictures left the screen before the step was won");
    Square4* s = m->square(int(i));
    if (!s) return d.fail(square_name(int(i)) + " is missing");
    if (!s->empty()) continue;  // revealed or restored
    const std::string& wanted = letter(Manger4::w.ans[i]);
    Btn4* b = free_button_showing(*m, wanted);
    if (!b)
      return d.fail(square_name(int(i)) + ": no free button shows " + wanted + " (buttons: " + buttons_picture(*m) + ")");
    if (!d.tap(b->node(), "the letter button " + wanted)) return false;
    m = controller(d);
    if (!m) break;  // the last letter can end the scene (the last step of the game)
    s = m->square(int(i));
    const Text* t = s ? s->text.get() : nullptr;
    // Checked straight after each tap, so a letter that went to another square is reported where
    // it happened and not as a wrong word at the end.
    if (!s || s->empty() || !t || t->text != wanted)
      return d.fail("tapping the letter button " + wanted + " did not put " + wanted + " into " + square_name(int(i)));
  }
  // The session checks what follows the win (the panel, or the closing scene after the last step).
  m = controller(d);
  // With the scene gone there is no row left to inspect, so this counts as done.
  if (!m) return true;
  const game::Manger_base* base = game::Manger_base::instance;
  for (size_t i = 0; i < n; ++i) {
    const Square4* s = m->square(int(i));
    const Image* bg = s ? s->background.get() : nullptr;
    // One square of another colour fails the word, as does a missing background or shell instance,
    // since then green cannot be confirmed.
    if (!bg || !base || bg->color != base->green)
      return d.fail(answer() + " is typed in full, but " + square_name(int(i)) + " did not turn green");
  }
  // The colour and the win flag are checked apart, so the message tells a word that was not
  // accepted from a win that was not declared.
  if (!m->isWon) return d.fail(answer() + " turned green, but the game did not call it won");
  return true;
}

}  // namespace autoplay
