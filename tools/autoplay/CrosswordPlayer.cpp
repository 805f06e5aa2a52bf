/*
 * Solves a crossword with real taps, reading the right letters from the level data in Manger1::w
 * and the progress from the live controller. solve() picks the first question that still has an
 * unsolved square, choose() taps one of its open squares so that the game selects that question,
 * and fill() follows the square the game has selected, tapping matching stand buttons until none
 * is selected. The controller is looked up again after a tap, because a tap can end the scene.
 * When a step returns false, the Driver already holds the message.
 */
#include "tools/autoplay/CrosswordPlayer.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/puzzles/crossword/web_item1.h"
#include "game/shell/Manger_base.h"
#include "game/puzzles/Chars.h"
#include "tools/autoplay/Driver.h"

using namespace lumo;
using game::Btn1;
using game::Chars;
using game::Manger1;
using game::Square1;

namespace autoplay {

namespace {

// Long enough for the stand and the clue to fade in after a square is
// chosen, as a player waits for them before reaching for a letter.
constexpr double kChooseSeconds = 0.4;

// Callers take null to mean that the crossword has left the screen.
Manger1* controller(Driver& d) { return d.engine().find_one<Manger1>(); }

std::string question(int q) { return "question " + std::to_string(q + 1); }

// "question 2 (بحر)": how the messages name a question, with the answer the player knows.
std::string question_with_answer(int q) {
  // A question's ans lists board cells, not letters: each cell indexes w.chars, whose entry
  // letter() turns into text.
  std::string answer;
  for (int cell : Manger1::w.qus[size_t(q)].ans) answer += letter(Manger1::w.chars[size_t(cell)]);
  return question(q) + " (" + answer + ")";
}

std::string square_name(int cell) { return "square " + std::to_string(cell); }

// A cell without a square counts as unsolved, so a broken board cannot pass for a finished
// question.
bool solved(const Manger1& m, int q) {
  for (int cell : Manger1::w.qus[size_t(q)].ans) {
    const Square1* s = m.square(cell);
    if (!s || !s->isSquareSolve) return false;
  }
  return true;
}

// The stand as the player sees it, used letters in brackets.
std::string stand_picture(const Manger1& m) {
  std::string out;
  for (const auto& r : m.btns) {
    const Btn1* b = r.get();
    if (!b || !b->node().active_in_tree()) continue;
    const Text* t = b->text.get();
    const std::string shown = t ? t->text : "";
    if (!out.empty()) out += ' ';
    out += b->isBtnClicked ? "[" + shown + "]" : shown;
  }
  return out.empty() ? "(no buttons showing)" : out;
}

// Matches by the text shown and takes the first hit in btns order. When a letter is on the stand
// twice, the used button is skipped and the second one is returned.
Btn1* free_button_showing(const Manger1& m, const std::string& wanted) {
  for (const auto& r : m.btns) {
    Btn1* b = r.get();
    if (!b || b->isBtnClicked || !b->node().active_in_tree()) continue;
    if (const Text* t = b->text.get(); t && t->text == wanted) return b;
  }
  return nullptr;
}

}  // namespace

bool CrosswordPlayer::solve(Driver& d) {
  Manger1* m = nullptr;
  if (!d.wait_until([&] { return (m = controller(d)) && !m->squares.empty(); }, 2,
                    "the crossword board was not built within 2 s"))
    return false;
  const game::web_item1& w = Manger1::w;
  // Each round solves a question or fails, so rounds are bounded by the questions.
  for (size_t round = 0; round <= w.qus.size(); ++round) {
    // The loop bound is inclusive to leave a round for this test: with 3 questions, rounds 0 to 2
    // solve them and round 3 sees the win.
    if (step_won(d.engine())) return true;
    m = controller(d);
    if (!m) return d.fail("the crossword left the screen before the step was won");
    // The search starts from the first question each round, so one whose squares were all solved
    // through crossing questions is passed over without a tap.
    int next = -1;
    for (size_t q = 0; q < w.qus.size() && next < 0; ++q)
      if (!solved(*m, int(q))) next = int(q);
    if (next < 0)
      return d.wait_until([&] { return step_won(d.engine()); }, 1,
                          "every question is green, but the game did not declare the step won");
    if (!choose(d, *m, next) || !fill(d, next)) return false;
  }
  return d.fail("the crossword was not won after every question was solved once");
}

// Tries the question's open squares in answer order and taps the first one a finger could reach.
// The reason each earlier one was refused is kept, to be reported if none can be tapped.
bool CrosswordPlayer::choose(Driver& d, Manger1& m, int q) {
  Square1* target = nullptr;
  std::string reasons;
  for (int cell : Manger1::w.qus[size_t(q)].ans) {
    Square1* s = m.square(cell);
    if (!s || s->isSquareSolve) continue;
    std::string why;
    if (d.reachable(s->node(), why)) {
      target = s;
      break;
    }
    reasons += (reasons.empty() ? "" : "; ") + square_name(cell) + ": " + why;
  }
  if (!target) return d.fail(question_with_answer(q) + ": none of its open squares can be tapped (" + reasons + ")");
  // Copied before the tap, since the messages below still need the number when the square may be
  // gone with its scene.
  const int cell = target->id;
  if (!d.tap(target->node(), square_name(cell) + " of " + question(q)) || !d.wait(kChooseSeconds)) return false;
  Manger1* now = controller(d);
  if (!now) return d.fail("the crossword left the screen after " + square_name(cell) + " was tapped");
  // A crossword square can belong to two questions. fill() types into whatever square is selected,
  // so a wrong choice has to be caught here.
  if (now->nowQus != q)
    return d.fail("tapping " + square_name(cell) + " chose " +
                  (now->nowQus < 0 ? std::string("no question") : question(now->nowQus)) + ", not " + question(q));
  if (!now->stand_shown()) return d.fail(question(q) + " was chosen, but the letter stand did not show");
  return true;
}

// Needs choose() to have selected question q first, as the squares to fill come from the game's
// selection and not from q.
bool CrosswordPlayer::fill(Driver& d, int q) {
  const game::web_item1& w = Manger1::w;
  // Each letter tap fills one square; a question longer than the stand was refused at load.
  for (int guard = 0; guard <= game::crossword::kStandSize; ++guard) {
    Manger1* m = controller(d);
    if (!m) return d.fail("the crossword left the screen while " + question(q) + " was being filled");
    const int cell = m->nowSquareSelected;
    if (cell < 0) break;  // every square holds a letter: the game has judged the question
    const std::string& wanted = letter(w.chars[size_t(cell)]);
    Btn1* b = free_button_showing(*m, wanted);
    if (!b)
      return d.fail(question_with_answer(q) + ": the stand has no free button showing " + wanted + " for " +
                    square_name(cell) + " (stand: " + stand_picture(*m) + ")");
    if (!d.tap(b->node(), "the letter button " + wanted)) return false;
    m = controller(d);
    if (!m) break;  // the last letter can end the scene (the last step of the game)
    const Square1* s = m->square(cell);
    const Text* t = s ? s->text.get() : nullptr;
    if (!s || !s->isSetChar || !t || t->text != wanted)
      return d.fail("tapping the letter button " + wanted + " did not put " + wanted + " into " + square_name(cell) +
                    " of " + question_with_answer(q));
  }
  // With no controller there are no colours to check; solve() tests for the win in its next round.
  Manger1* m = controller(d);
  if (!m) return true;
  const game::Manger_base* base = game::Manger_base::instance;
  std::string shown;
  // Green needs both signs: the squares' solved flags and the shell's green on every background. A
  // missing square, background or shell instance counts as not green.
  bool green = solved(*m, q);
  for (int cell : w.qus[size_t(q)].ans) {
    const Square1* s = m->square(cell);
    const Text* t = s ? s->text.get() : nullptr;
    shown += t && !t->text.empty() ? t->text : "_";
    const Image* bg = s ? s->background.get() : nullptr;
    if (!bg || !base || bg->color != base->green) green = false;
  }
  if (!green) return d.fail(question_with_answer(q) + " did not turn green once full; its squares read " + shown);
  return true;
}

}  // namespace autoplay
