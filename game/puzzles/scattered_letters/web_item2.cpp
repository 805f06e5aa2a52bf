/*
 * Converts the level record to and from JSON and decides whether a board can be played. read_level
 * passes level_problem to the shared reader as its check. That check runs from the board's size to
 * its letters and then its words, and each stage relies on the earlier ones having passed, since
 * their results bound the indexes used later. It stops at the first problem and returns its
 * message.
 */
#include "game/puzzles/scattered_letters/web_item2.h"

#include <cstdlib>

#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/Chars.h"

namespace game {

void to_json(nlohmann::json& j, const web_item2::Qus2& q) { j = nlohmann::json{{"ans", q.ans}}; }

void from_json(const nlohmann::json& j, web_item2::Qus2& q) {
  // A default-built record supplies the value for any missing key, so the defaults live only in
  // the struct. A key that is present with the wrong type makes value() throw.
  const web_item2::Qus2 def;
  q.ans = j.value("ans", def.ans);
}

void to_json(nlohmann::json& j, const web_item2& w) {
  j = nlohmann::json{{"hh", w.hh}, {"vv", w.vv}, {"chars", w.chars}, {"qus", w.qus}, {"url_img", w.url_img}};
}

void from_json(const nlohmann::json& j, web_item2& w) {
  const web_item2 def;
  w.hh = j.value("hh", def.hh);
  w.vv = j.value("vv", def.vv);
  w.chars = j.value("chars", def.chars);
  w.qus = j.value("qus", def.qus);
  w.url_img = j.value("url_img", def.url_img);
}

namespace scattered_letters {

// Compares rows and columns separately, because consecutive numbers may lie at opposite edges.
// With vv = 7, cells 6 and 7 are (row 0, column 6) and (row 1, column 0) and do not touch, while 6
// and 12 meet at a corner. A cell is not its own neighbour, and a non-positive vv is refused
// before it can divide.
bool neighbours(int a, int b, int vv) {
  if (vv <= 0 || a == b) return false;
  return std::abs(a / vv - b / vv) <= 1 && std::abs(a % vv - b % vv) <= 1;
}

lumo::Result<void> level_problem(const web_item2& w) {
  if (w.hh <= 0 || w.vv <= 0)
    return lumo::failure("the board must have at least one row and one column (hh " + std::to_string(w.hh) + ", vv " +
                         std::to_string(w.vv) + ")");
  // Must precede the multiplication below: with both sides capped, the product is at most 6 * 7 =
  // 42 and cannot overflow.
  if (w.hh > kMaxRows || w.vv > kMaxColumns)
    return lumo::failure("the board is " + std::to_string(w.hh) + " rows of " + std::to_string(w.vv) + "; at most " +
                         std::to_string(kMaxRows) + " rows of " + std::to_string(kMaxColumns) + " fit the screen");
  const int cells = w.hh * w.vv;
  // The drag's reach is measured between the first two buttons.
  if (cells < 2) return lumo::failure("the board has " + std::to_string(cells) + " cell; it needs at least two");
  // A longer list passes; entries beyond the board are not checked.
  if (int(w.chars.size()) < cells)
    return lumo::failure("'chars' has " + std::to_string(w.chars.size()) + " entries; a board of " + std::to_string(w.hh) +
                         " x " + std::to_string(w.vv) + " needs " + std::to_string(cells));
  for (int i = 0; i < cells; ++i) {
    const int id = w.chars[size_t(i)];
    if (id != kBlank && (id < 0 || id >= Chars::count))
      return lumo::failure("cell " + std::to_string(i) + " holds letter id " + std::to_string(id) + "; letters are 0 to " +
                           std::to_string(Chars::count - 1) + " and -1 marks a blank cell");
  }
  if (w.qus.empty()) return lumo::failure("the level has no words");
  // The index of the word that claimed each cell, -1 while unclaimed. One array thus catches a
  // cell repeated within a word, a cell shared by two words and, at the end, a letter that no word
  // uses.
  std::vector<int> owner(size_t(cells), -1);
  for (size_t q = 0; q < w.qus.size(); ++q) {
    const std::string which = "word " + std::to_string(q + 1);
    int last = -1;
    for (int cell : w.qus[q].ans) {
      // A space leaves `last` as it was, so the letters on either side of it must still touch: in
      // {0, 1, -3, 2} cell 2 is compared with cell 1.
      if (cell == kSpace) continue;
      if (cell < 0)
        return lumo::failure(which + " holds " + std::to_string(cell) + "; the only negative entry is " + std::to_string(kSpace) +
                             ", the space between two words");
      // Both range checks have to come before chars and owner are indexed by the cell.
      if (cell >= cells)
        return lumo::failure(which + " uses cell " + std::to_string(cell) + ", outside the board (0 to " +
                             std::to_string(cells - 1) + ")");
      if (w.chars[size_t(cell)] == kBlank) return lumo::failure(which + " uses cell " + std::to_string(cell) + ", which is blank");
      if (owner[size_t(cell)] >= 0)
        return lumo::failure(which + " uses cell " + std::to_string(cell) + ", which " +
                             (owner[size_t(cell)] == int(q) ? "it already uses" : "word " + std::to_string(owner[size_t(cell)] + 1) + " uses"));
      if (last >= 0 && !neighbours(last, cell, w.vv))
        return lumo::failure(which + " goes from cell " + std::to_string(last) + " to cell " + std::to_string(cell) +
                             ", which do not touch, so no drag can join them");
      owner[size_t(cell)] = int(q);
      last = cell;
    }
    // `last` is still -1 when the list was empty or held only spaces.
    if (last < 0) return lumo::failure(which + " has no cells");
  }
  for (int i = 0; i < cells; ++i)
    if (w.chars[size_t(i)] != kBlank && owner[size_t(i)] < 0)
      return lumo::failure("cell " + std::to_string(i) + " holds a letter but belongs to no word, so the board could never be cleared");
  return {};
}

lumo::Result<web_item2> read_level(std::string_view json) { return puzzles::read_checked(json, &level_problem); }

}  // namespace scattered_letters
}  // namespace game
