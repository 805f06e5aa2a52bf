/*
 * Converts the crossword's level record to and from JSON and decides whether a parsed board can be
 * played. read_level hands the text to the shared checked reader together with level_problem,
 * which reports the first fault it meets and returns an empty result when it finds none. The order
 * of its checks matters: the side limits come before the product, the length of `chars` before it
 * is indexed, and a cell's range before its letter is looked up.
 */
#include "game/puzzles/crossword/web_item1.h"

#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/Chars.h"

namespace game {

// Written by hand rather than by the library's macro so that `isHintOpen`
// never travels in the text: a bought clue lasts only while the record lives.
void to_json(nlohmann::json& j, const web_item1::Qus1& q) { j = nlohmann::json{{"ans", q.ans}, {"hint", q.hint}}; }

// The target may be a record already in use, so the flag is reset here instead of keeping its old
// value.
void from_json(const nlohmann::json& j, web_item1::Qus1& q) {
  const web_item1::Qus1 def;
  q.ans = j.value("ans", def.ans);
  q.hint = j.value("hint", def.hint);
  q.isHintOpen = false;
}

void to_json(nlohmann::json& j, const web_item1& w) {
  j = nlohmann::json{{"chars", w.chars}, {"qus", w.qus}, {"hh", w.hh}, {"vv", w.vv}, {"url_img", w.url_img}};
}

// A missing key takes the value of a freshly made record, so text without "hh" gives 7 columns. A
// key that is present with the wrong type makes the library throw.
void from_json(const nlohmann::json& j, web_item1& w) {
  const web_item1 def;
  w.chars = j.value("chars", def.chars);
  w.qus = j.value("qus", def.qus);
  w.hh = j.value("hh", def.hh);
  w.vv = j.value("vv", def.vv);
  w.url_img = j.value("url_img", def.url_img);
}

namespace crossword {

lumo::Result<void> level_problem(const web_item1& w) {
  if (w.hh <= 0 || w.vv <= 0)
    return lumo::failure("the board must have at least one column and one row (hh " + std::to_string(w.hh) + ", vv " +
                         std::to_string(w.vv) + ")");
  if (w.hh > kMaxSide || w.vv > kMaxSide)
    return lumo::failure("the board is " + std::to_string(w.hh) + " x " + std::to_string(w.vv) + "; at most " +
                         std::to_string(kMaxSide) + " columns and rows fit the screen");
  // Both sides are 1 to 14 by now, so the product is at most 196 and cannot overflow.
  const int cells = w.hh * w.vv;
  if (int(w.chars.size()) != cells)
    return lumo::failure("'chars' has " + std::to_string(w.chars.size()) + " entries; a board of " + std::to_string(w.hh) +
                         " x " + std::to_string(w.vv) + " needs " + std::to_string(cells));
  for (int i = 0; i < cells; ++i) {
    const int id = w.chars[i];
    if (id != -1 && (id < 0 || id >= Chars::count))
      return lumo::failure("cell " + std::to_string(i) + " holds letter id " + std::to_string(id) + "; letters are 0 to " +
                           std::to_string(Chars::count - 1) + " and -1 marks a blank cell");
  }
  if (w.qus.empty()) return lumo::failure("the level has no questions");
  // Marks the cells that questions pass through; crossing questions may share a cell, which is
  // then simply marked twice.
  std::vector<bool> covered(cells, false);
  for (size_t q = 0; q < w.qus.size(); ++q) {
    const auto& ans = w.qus[q].ans;
    const std::string which = "question " + std::to_string(q + 1);
    if (ans.empty()) return lumo::failure(which + " has no cells");
    if (int(ans.size()) > kStandSize)
      return lumo::failure(which + " has " + std::to_string(ans.size()) + " letters; the stand holds " +
                           std::to_string(kStandSize));
    for (size_t k = 0; k < ans.size(); ++k) {
      const int cell = ans[k];
      if (cell < 0 || cell >= cells)
        return lumo::failure(which + " uses cell " + std::to_string(cell) + ", outside the board (0 to " +
                             std::to_string(cells - 1) + ")");
      if (w.chars[cell] == -1) return lumo::failure(which + " uses cell " + std::to_string(cell) + ", which is blank");
      // Only earlier cells need comparing: with at most 10 letters that is 45 comparisons, so no
      // set is needed.
      for (size_t e = 0; e < k; ++e)
        if (ans[e] == cell) return lumo::failure(which + " uses cell " + std::to_string(cell) + " twice");
      covered[cell] = true;
    }
    // A repeated question could be answered once and still stand unsolved.
    for (size_t e = 0; e < q; ++e)
      if (w.qus[e].ans == ans) return lumo::failure(which + " uses the same cells as question " + std::to_string(e + 1));
  }
  for (int i = 0; i < cells; ++i)
    if (w.chars[i] != -1 && !covered[i])
      return lumo::failure("cell " + std::to_string(i) + " holds a letter but belongs to no question, so it can never be solved");
  return {};
}

lumo::Result<web_item1> read_level(std::string_view json) { return puzzles::read_checked(json, &level_problem); }

}  // namespace crossword
}  // namespace game
