/*
 * Solves a board of text segments by asking plan_builds() which segments spell the open answers,
 * then tapping them in order. Each round reads the board and the solved flags afresh, plans, and
 * carries out only the first build of the plan through build(). The rest of the plan is thrown
 * away, so it never matters whether a solved question changes the board. Progress is read from the
 * static Manger6::web and the live controller.
 */
#include "tools/autoplay/QuestionSegmentsPlayer.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/puzzles/question_segments/QuestionSegments.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/question_segments/SegmentPlan.h"
#include "game/shell/Manger_base.h"
#include "tools/autoplay/Driver.h"

using namespace lumo;
using game::Btn6;
using game::Manger6;

namespace autoplay {

namespace {

Manger6* controller(Driver& d) { return d.engine().find_one<Manger6>(); }

// "question 2 (كتاب)": how the messages name a question, with the answer the player knows.
std::string question_with_answer(int q) {
  return "question " + std::to_string(q + 1) + " (" + Manger6::web.qus[size_t(q)].ans + ")";
}

// The board as the player sees it: the text of every segment still there, "" for gaps.
std::vector<std::string> board_texts(const Manger6& m) {
  // Gaps are kept as empty strings so that position i here stays button i in m.btns; build() uses
  // the plan's segment numbers as indexes into that list.
  std::vector<std::string> texts;
  for (const auto& r : m.btns) {
    const Btn6* b = r.get();
    texts.push_back(b && b->on_board() && b->node().active_in_tree() ? b->segment_text() : "");
  }
  return texts;
}

std::string board_picture(const Manger6& m) {
  std::string out;
  for (const std::string& t : board_texts(m)) out += (out.empty() ? "" : " ") + (t.empty() ? std::string("_") : t);
  return out;
}

}  // namespace

bool QuestionSegmentsPlayer::solve(Driver& d) {
  Manger6* m = nullptr;
  if (!d.wait_until([&] { return (m = controller(d)) && m->takes_input(); }, 2,
                    "the board of segments was not built within 2 s"))
    return false;
  const game::web_item6& web = Manger6::web;
  std::vector<std::string> answers;
  for (const auto& q : web.qus) answers.push_back(q.ans);
  // Each round solves at least one question or fails, so rounds are bounded by the questions.
  for (size_t round = 0; round <= web.qus.size(); ++round) {
    // Leaving the puzzle's scene also ends the loop as a success, because the last step of the
    // game moves on to another scene.
    if (step_won(d.engine()) || d.engine().active_scene() != game::question_segments::kScene) return true;
    m = controller(d);
    if (!m) return d.fail("the question segments left the screen before the step was won");
    // Built in the order of web.qus, like answers, so that one index means the same question in
    // both lists and in the plan.
    std::vector<bool> solved;
    for (const auto& q : web.qus) solved.push_back(q.isSolved);
    const game::question_segments::Plan plan = game::question_segments::plan_builds(board_texts(*m), answers, solved);
    // Without a plan, a board the game already calls won only needs time for its panel. Otherwise
    // the message tells a search that gave up from a board that cannot spell the answers.
    if (!plan.found) {
      if (m->won()) return d.wait_until([&] { return step_won(d.engine()); }, 1, "every question is solved, but the win panel did not show");
      return d.fail(std::string(plan.gave_up ? "the search for builds gave up" : "no segments left build the open answers") +
                    " (board: " + board_picture(*m) + ")");
    }
    // A plan that was found but holds no builds means no question is left open, so only the win is
    // awaited.
    if (plan.builds.empty()) return d.wait_until([&] { return step_won(d.engine()); }, 1, "every question is solved, but the win panel did not show");
    const game::question_segments::Build& next = plan.builds.front();
    if (!build(d, next.question, next.segments)) return false;
  }
  return d.fail("the question segments were not won after every question was built once");
}

// Taps the given segments in order, since the order spells the answer. Both the controller and the
// button are fetched again for every tap.
bool QuestionSegmentsPlayer::build(Driver& d, int question, const std::vector<int>& segments) {
  for (size_t i = 0; i < segments.size(); ++i) {
    Manger6* m = controller(d);
    if (!m) return d.fail("the question segments left the screen while " + question_with_answer(question) + " was built");
    Btn6* b = m->btns[size_t(segments[i])].get();
    if (!b) return d.fail("segment " + std::to_string(segments[i]) + " is gone");
    const std::string text = b->segment_text();
    if (!d.tap(b->node(), "the segment " + text + " for " + question_with_answer(question))) return false;
    m = controller(d);
    if (!m) return true;  // the last tap can end the scene (the last step of the game)
    const bool last = i + 1 == segments.size();
    // The last segment is exempt: its tap completes the answer, so it is judged by the question's
    // solved flag after the loop and not by staying selected.
    if (!last && !b->isBtnClicked)
      return d.fail("tapping the segment " + text + " for " + question_with_answer(question) +
                    " did not select it (selection: " + m->built_answer() + ")");
  }
  if (!Manger6::web.qus[size_t(question)].isSolved)
    return d.fail(question_with_answer(question) + " was not solved when its last segment was tapped");
  return true;
}

}  // namespace autoplay
