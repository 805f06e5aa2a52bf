#include "game/puzzles/scattered_letters/ScatteredKeys.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/shell/KeyboardPlay.h"

using namespace lumo;

namespace game {

namespace {

struct State {
  std::vector<std::string> typed;  // letters typed since the last Enter
  int cursor = -1;                 // a cell number, -1 for none
};

// The letter cells the player can still drag over, in reading order.
std::vector<int> letter_cells(const Manger2& m) {
  std::vector<int> out;
  for (const auto& r : m.btns)
    if (const Btn2* b = r.get(); b && !m.letter_at(b->id).empty() && b->node().active_in_tree()) out.push_back(b->id);
  in_reading_order(out, [&m](int cell) -> const Node& { return m.btn(cell)->node(); });
  return out;
}

// Every path that spells `word`, into `out`, depth first.
void paths(const Manger2& m, const std::vector<int>& cells, const std::vector<std::string>& word,
           std::vector<int>& path, std::vector<std::vector<int>>& out) {
  if (path.size() == word.size()) {
    out.push_back(path);
    return;
  }
  for (int c : cells) {
    if (m.letter_at(c) != word[path.size()]) continue;
    if (std::find(path.begin(), path.end(), c) != path.end()) continue;
    if (!path.empty() && !m.within_reach(path.back(), c)) continue;
    path.push_back(c);
    paths(m, cells, word, path, out);
    path.pop_back();
  }
}

// The path the finger drags: cell by cell, then let go.
void drag(Manger2& m, const std::vector<int>& path) {
  for (int c : path)
    if (Btn2* b = m.btn(c)) b->touch();
  m.checkAns();
}

void find_typed(Manger2& m, State& s) {
  std::vector<std::string> word = std::exchange(s.typed, {});
  if (word.empty() || m.isWon() || !m.ready()) return;
  std::vector<std::vector<int>> found;
  std::vector<int> path;
  paths(m, letter_cells(m), word, path, found);
  if (found.empty()) return;
  // One of the step's words first, if the typed letters lie along it.
  for (const auto& p : found)
    for (const auto& q : Manger2::web.qus) {
      std::vector<int> cells = q.ans;  // a multi-word answer's spaces name no cell
      std::erase(cells, scattered_letters::kSpace);
      if (cells == p) return drag(m, p);
    }
  drag(m, found.front());
}

}  // namespace

void add_scattered_keys(Node& root, Manger2& m) {
  auto s = std::make_shared<State>();
  KeyboardPlay& keys = root.add<KeyboardPlay>();
  keys.on_letter = [s](const std::string& letter) {
    if (letter != " ") s->typed.push_back(letter);
  };
  keys.on_erase = [s] {
    if (!s->typed.empty()) s->typed.pop_back();
  };
  keys.on_enter = [&m, s] { find_typed(m, *s); };
  keys.on_move = [&m, s](int step) {
    const std::vector<int> cells = letter_cells(m);
    if (cells.empty()) return;
    s->cursor = cells[size_t(next_index(index_of(cells, s->cursor), step, int(cells.size())))];
  };
  keys.on_space = [&m, s] {
    Btn2* b = m.btn(s->cursor);
    if (!b || m.isWon() || !m.ready()) return;
    // Space on the path's last letter lets go; elsewhere it touches the letter.
    if (!m.selected_btns.empty() && m.selected_btns.back() == s->cursor)
      m.checkAns();
    else
      b->touch();
  };
  keys.cursor = [&m, s]() -> Node* {
    Btn2* b = m.btn(s->cursor);
    return b && !m.isWon() ? &b->node() : nullptr;
  };
}

}  // namespace game
