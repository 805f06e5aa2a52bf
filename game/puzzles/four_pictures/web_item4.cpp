/*
 * Reads a level record and refuses one that the board cannot hold or the player cannot solve.
 * read_level passes level_problem to the shared reader as its check, and Manger4 runs the same
 * check when its scene starts. The first test that fails supplies the message.
 */
#include "game/puzzles/four_pictures/web_item4.h"

#include <map>

#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/Chars.h"

namespace game::four_pictures {

namespace {

bool is_letter(int id) { return id >= 0 && id < Chars::count; }

}  // namespace

lumo::Result<void> level_problem(const web_item4& w) {
  if (int(w.btns.size()) != kButtons)
    return lumo::failure("'btns' has " + std::to_string(w.btns.size()) + " entries; the scene has " + std::to_string(kButtons) +
                         " letter buttons");
  for (size_t j = 0; j < w.btns.size(); ++j)
    if (!is_letter(w.btns[j]))
      return lumo::failure("button " + std::to_string(j) + " shows letter id " + std::to_string(w.btns[j]) + "; letters are 0 to " +
                           std::to_string(Chars::count - 1));
  if (w.ans.empty()) return lumo::failure("the answer 'ans' is empty");
  if (int(w.ans.size()) > kButtons)
    return lumo::failure("the answer has " + std::to_string(w.ans.size()) + " letters; the " + std::to_string(kButtons) +
                         " buttons can type at most " + std::to_string(kButtons));
  for (size_t i = 0; i < w.ans.size(); ++i)
    if (!is_letter(w.ans[i]))
      return lumo::failure("letter " + std::to_string(i + 1) + " of the answer is letter id " + std::to_string(w.ans[i]) +
                           "; letters are 0 to " + std::to_string(Chars::count - 1));
  // Counts each letter on both sides: an answer 3, 5, 3 needs letter 3 twice, so buttons that show
  // it once are refused.
  std::map<int, int> needed, shown;
  for (int id : w.ans) ++needed[id];
  for (int id : w.btns) ++shown[id];
  // A letter on no button gets a fresh entry of 0 in shown, and so fails too. The ids were
  // range-tested above, which the lookup of the letter's text relies on.
  for (auto [id, n] : needed)
    if (shown[id] < n)
      return lumo::failure("the answer needs " + Chars::arr[size_t(id)] + " (letter id " + std::to_string(id) + ") " +
                           std::to_string(n) + " time(s), the buttons show it " + std::to_string(shown[id]) +
                           ": the word could never be typed");
  return {};
}

lumo::Result<web_item4> read_level(std::string_view json) { return puzzles::read_checked(json, &level_problem); }

}  // namespace game::four_pictures
