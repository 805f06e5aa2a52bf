/*
 * Reads and writes the level record as JSON and decides whether a level can be played. read_level
 * passes level_problem to the shared reader as its check. That check goes from cheap to costly:
 * sizes and texts first, because the board copy relies on them, then a search by plan_builds for a
 * way to build the answers.
 */
#include "game/puzzles/question_segments/web_item6.h"

#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/question_segments/SegmentPlan.h"

namespace game {

// Written by hand rather than by the library's macro so that the two flags
// never travel in the text: every visit starts with them false.
void to_json(nlohmann::json& j, const web_item6::Qus6& q) { j = nlohmann::json{{"qus", q.qus}, {"ans", q.ans}}; }

void from_json(const nlohmann::json& j, web_item6::Qus6& q) {
  const web_item6::Qus6 def;
  q.qus = j.value("qus", def.qus);
  q.ans = j.value("ans", def.ans);
  q.isSolved = false;
  q.isHintOpen = false;
}

void to_json(nlohmann::json& j, const web_item6& w) {
  j = nlohmann::json{{"hh", w.hh}, {"vv", w.vv}, {"chars", w.chars}, {"qus", w.qus}};
}

// A missing key takes the record's default instead of throwing: a text without "hh" gives 0 rows,
// which level_problem then refuses.
void from_json(const nlohmann::json& j, web_item6& w) {
  const web_item6 def;
  w.hh = j.value("hh", def.hh);
  w.vv = j.value("vv", def.vv);
  w.chars = j.value("chars", def.chars);
  w.qus = j.value("qus", def.qus);
}

namespace question_segments {

lumo::Result<void> level_problem(const web_item6& w) {
  if (w.hh < 1 || w.hh > kMaxRows)
    return lumo::failure("the board has " + std::to_string(w.hh) + " rows (hh); 1 to " + std::to_string(kMaxRows) +
                         " fit the screen");
  if (w.vv < 1 || w.vv > kMaxPerRow)
    return lumo::failure("the board has " + std::to_string(w.vv) + " segments in a row (vv); 1 to " + std::to_string(kMaxPerRow) +
                         " fit the screen");
  // The range checks above keep both factors positive and the product at most 6 * 5 = 30, so the
  // cast cannot wrap.
  const size_t cells = size_t(w.hh * w.vv);
  if (w.chars.size() < cells)
    return lumo::failure("'chars' has " + std::to_string(w.chars.size()) + " segments; a board of " + std::to_string(w.hh) +
                         " x " + std::to_string(w.vv) + " needs " + std::to_string(cells));
  if (w.qus.empty()) return lumo::failure("the level has no questions");
  if (w.qus.size() > size_t(kMaxQuestions))
    return lumo::failure("the level has " + std::to_string(w.qus.size()) + " questions; the two columns hold " +
                         std::to_string(kMaxQuestions));
  std::vector<std::string> answers;
  for (size_t q = 0; q < w.qus.size(); ++q) {
    const std::string which = "question " + std::to_string(q + 1);
    if (w.qus[q].qus.empty()) return lumo::failure(which + " has no text");
    if (w.qus[q].ans.empty()) return lumo::failure(which + " has an empty answer, which no selection can ever build");
    answers.push_back(w.qus[q].ans);
  }
  // Only the segments the board shows count; entries past hh x vv are never made.
  const std::vector<std::string> board(w.chars.begin(), w.chars.begin() + long(cells));
  // The empty solved list leaves every question open. A search that gave up has proven nothing, so
  // the level is let through.
  const Plan all = plan_builds(board, answers, {});
  if (all.found || all.gave_up) return {};
  for (size_t q = 0; q < answers.size(); ++q) {
    // Tries each question alone, the others marked solved, only to name the one at fault: for the
    // second of three the list is true, false, true.
    std::vector<bool> others(answers.size(), true);
    others[q] = false;
    const Plan alone = plan_builds(board, answers, others);
    if (!alone.found && !alone.gave_up)
      return lumo::failure("no choice of segments builds the answer of question " + std::to_string(q + 1));
  }
  // Reached when no single answer was proven impossible: segments "ab" and "c" build "abc" or
  // "ab", but not both.
  return lumo::failure("the answers cannot all be built: they need the same segments, or building one solves another");
}

lumo::Result<web_item6> read_level(std::string_view json) { return puzzles::read_checked(json, &level_problem); }

}  // namespace question_segments
}  // namespace game
