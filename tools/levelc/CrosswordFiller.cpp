#include "CrosswordFiller.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <utility>

#include "SourceText.h"
#include "game/puzzles/Chars.h"
#include "game/puzzles/crossword/BoardFit.h"

namespace levelc {

namespace {

constexpr int kMaxSide = 14;
// Boards tried: the greedy one, then randomised restarts, then reworkings of
// the best. Small boards need many, since few layouts of a few dozen words
// interlock on 8 x 8; reworking a good board finds denser ones that fresh
// restarts rarely reach.
constexpr int kRestarts = 40000;
constexpr int kReworks = 60000;
// The share of words crossing two others or more that a late board must
// reach; a board that reaches it beats any that does not.
constexpr int kDensePercent = 85;

struct Word {
  std::string text;
  std::vector<int> letters;
  int index = 0;  // in the list
  bool keep = false;  // already the step's, its clue reviewed
};

struct Placement {
  int row = 0, column = 0;
  bool down = false;
  int crossings = 0;
  int distance = 0;  // from the board's centre, so that boards stay compact
};

class Board {
 public:
  explicit Board(int side) : side_(side), cells_(size_t(side * side), -1), across_(cells_.size()), down_(cells_.size()) {}

  // Every place `w` fits, crossing what is there (anywhere on an empty board).
  std::vector<Placement> places(const Word& w) const {
    std::vector<Placement> all;
    const int n = int(w.letters.size());
    for (int down = 0; down < 2; ++down)
      for (int r = 0; r < side_; ++r)
        for (int c = 0; c < side_; ++c) {
          Placement p{r, c, down == 1};
          if (!fits(w, p, n) || (!empty_ && p.crossings == 0)) continue;
          const int cr = r + (p.down ? n / 2 : 0), cc = c + (p.down ? 0 : n / 2);
          p.distance = std::abs(2 * cr - side_) + std::abs(2 * cc - side_);
          all.push_back(p);
        }
    return all;
  }

  void place(const Word& w, const Placement& p) {
    for (int i = 0; i < int(w.letters.size()); ++i) {
      const int cell = at(p.row + (p.down ? i : 0), p.column + (p.down ? 0 : i));
      cells_[size_t(cell)] = w.letters[size_t(i)];
      (p.down ? down_ : across_)[size_t(cell)] = w.index + 1;
    }
    empty_ = false;
  }

  int cell(int r, int c) const { return cells_[size_t(at(r, c))]; }
  // The words (list index + 1) that use a cell across and down; 0 for none.
  int across(int r, int c) const { return across_[size_t(at(r, c))]; }
  int down(int r, int c) const { return down_[size_t(at(r, c))]; }
  int side() const { return side_; }

 private:
  int at(int r, int c) const { return r * side_ + c; }
  bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < side_ && c < side_; }
  bool blank(int r, int c) const { return !inside(r, c) || cells_[size_t(at(r, c))] < 0; }

  // The word lies on its line with blank squares at both ends, crosses only
  // squares that hold its letter and are used the other way, and touches
  // nothing along its sides where it brings a new letter.
  bool fits(const Word& w, Placement& p, int n) const {
    const int dr = p.down ? 1 : 0, dc = p.down ? 0 : 1;
    if (!inside(p.row + dr * (n - 1), p.column + dc * (n - 1))) return false;
    if (!blank(p.row - dr, p.column - dc) || !blank(p.row + dr * n, p.column + dc * n)) return false;
    int fresh = 0;
    p.crossings = 0;
    for (int i = 0; i < n; ++i) {
      const int r = p.row + dr * i, c = p.column + dc * i;
      const int have = cells_[size_t(at(r, c))];
      if (have >= 0) {
        if (have != w.letters[size_t(i)] || (p.down ? down_ : across_)[size_t(at(r, c))] != 0) return false;
        ++p.crossings;
      } else {
        if (!blank(r + dc, c + dr) || !blank(r - dc, c - dr)) return false;
        ++fresh;
      }
    }
    return fresh > 0;
  }

  int side_;
  std::vector<int> cells_;
  std::vector<int> across_, down_;
  bool empty_ = true;
};

struct Attempt {
  Board board;
  std::vector<bool> placed;
  std::vector<std::pair<size_t, Placement>> laid;  // in the order laid
  std::vector<int> neighbours;                     // each word's distinct crossing words
  int count = 0, crossings = 0, crossing_two = 0, letters = 0, area = 0, kept = 0;

  bool dense() const { return 100 * crossing_two >= kDensePercent * count; }
  bool better_than(const Attempt& o) const {
    // A board that holds together counts first, then the words that hold it
    // with each marked word it keeps counted twice (a reviewed clue is worth
    // keeping, a bigger board too), then its letters (long words make a late
    // board harder), then words.
    if (dense() != o.dense()) return dense();
    if (crossing_two + kept != o.crossing_two + o.kept) return crossing_two + kept > o.crossing_two + o.kept;
    if (crossing_two != o.crossing_two) return crossing_two > o.crossing_two;
    if (letters != o.letters) return letters > o.letters;
    if (count != o.count) return count > o.count;
    if (crossings != o.crossings) return crossings > o.crossings;
    return area < o.area;
  }
};

// Each word's distinct neighbours, the shared squares, the marked words
// kept and the area used.
void score(const std::vector<Word>& words, Attempt& a) {
  const int side = a.board.side();
  std::vector<std::set<int>> others(a.placed.size());
  a.crossings = a.crossing_two = a.letters = 0;
  int top = side, bottom = -1, right = side, left = -1;
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      if (a.board.cell(r, c) < 0) continue;
      ++a.letters;
      top = std::min(top, r), bottom = std::max(bottom, r), right = std::min(right, c), left = std::max(left, c);
      const int x = a.board.across(r, c), y = a.board.down(r, c);
      if (x && y) {
        ++a.crossings;
        others[size_t(x - 1)].insert(y);
        others[size_t(y - 1)].insert(x);
      }
    }
  a.kept = 0;
  for (const auto& [w, p] : a.laid) a.kept += words[w].keep ? 1 : 0;
  a.neighbours.clear();
  for (const auto& o : others) {
    a.neighbours.push_back(int(o.size()));
    a.crossing_two += o.size() >= 2 ? 1 : 0;
  }
  a.area = bottom < 0 ? 0 : (bottom - top + 1) * (left - right + 1);
}

// The place that crosses most, nearest the centre on a tie.
const Placement& best_of(const std::vector<Placement>& places) {
  return *std::min_element(places.begin(), places.end(), [](const Placement& a, const Placement& b) {
    return a.crossings != b.crossings ? a.crossings > b.crossings : a.distance < b.distance;
  });
}

void put(Attempt& a, const Word& w, const Placement& p) {
  a.board.place(w, p);
  a.laid.push_back({size_t(w.index), p});
  a.placed[size_t(w.index)] = true;
  ++a.count;
}

// Lays the words in `order`, each where it crosses the most; a word that
// fits nowhere yet is tried again once others have been laid.
Attempt lay(const std::vector<Word>& words, const std::vector<size_t>& order, int side) {
  Attempt a{Board(side), std::vector<bool>(words.size(), false)};
  for (bool progress = true; progress;) {
    progress = false;
    for (size_t k : order) {
      if (a.placed[k]) continue;
      const std::vector<Placement> places = a.board.places(words[k]);
      if (places.empty()) continue;
      put(a, words[k], best_of(places));
      progress = true;
    }
  }
  score(words, a);
  return a;
}

// Lays onto `a`, one word at a time, a placement drawn from every place of
// every word left, weighted by the cube of its crossings and by its length:
// a word that closes a loop (crossing two or more) is what ties a small board
// together, and long ones fill it.
void grow(const std::vector<Word>& words, Attempt& a, std::mt19937& random) {
  for (;;) {
    std::vector<std::pair<size_t, Placement>> all;
    std::vector<double> weights;
    for (size_t k = 0; k < words.size(); ++k) {
      if (a.placed[k]) continue;
      for (const Placement& p : a.board.places(words[k])) {
        all.push_back({k, p});
        weights.push_back(double(p.crossings * p.crossings * p.crossings) * double(words[k].letters.size()));
      }
    }
    if (all.empty()) break;
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    const auto& [k, p] = all[pick(random)];
    put(a, words[k], p);
  }
  score(words, a);
}

// The word `first` at a drawn place, then the rest drawn as they fit.
Attempt lay_drawn(const std::vector<Word>& words, size_t first, int side, std::mt19937& random) {
  Attempt a{Board(side), std::vector<bool>(words.size(), false)};
  const std::vector<Placement> start = a.board.places(words[first]);
  if (!start.empty()) put(a, words[first], start[std::uniform_int_distribution<size_t>(0, start.size() - 1)(random)]);
  grow(words, a, random);
  return a;
}

// The same board without the words marked in `drop`, laid as they were.
Attempt without(const std::vector<Word>& words, const Attempt& a, const std::vector<bool>& drop) {
  Attempt b{Board(a.board.side()), std::vector<bool>(words.size(), false)};
  for (const auto& [w, p] : a.laid) {
    if (drop[w]) continue;
    b.board.place(words[w], p);
    b.laid.push_back({w, p});
    b.placed[w] = true;
    ++b.count;
  }
  score(words, b);
  return b;
}

// The best of a board and the boards left by taking away, one at a time,
// the shortest of its words that cross only one other, until it holds
// together.
Attempt pruned(const std::vector<Word>& words, Attempt a) {
  Attempt best = a;
  while (!a.dense()) {
    std::optional<size_t> hanging;
    for (const auto& [w, p] : a.laid)
      if (a.neighbours[w] == 1 && (!hanging || words[w].letters.size() < words[*hanging].letters.size())) hanging = w;
    if (!hanging) break;
    // A word crossing a single other hangs off the board, and taking it away
    // leaves the rest in one piece.
    std::vector<bool> drop(words.size(), false);
    drop[*hanging] = true;
    a = without(words, a, drop);
    if (a.better_than(best)) best = a;
  }
  return best;
}

}  // namespace

FilledCrossword fill_crossword(const std::vector<std::string>& list, int size, const std::vector<std::string>& keep) {
  const int side = std::clamp(size, 2, kMaxSide);
  FilledCrossword out;
  std::vector<Word> words;
  for (size_t k = 0; k < list.size(); ++k) {
    bool valid = true;
    Word w{list[k], {}, int(words.size()), std::find(keep.begin(), keep.end(), list[k]) != keep.end()};
    for (const CodePoint& cp : code_points(list[k], valid)) {
      const int id = letter_id(cp.text);
      if (id < 0) valid = false;
      w.letters.push_back(id);
    }
    if (!valid || w.letters.size() < 2 || int(w.letters.size()) > side)
      out.left_out.push_back(list[k]);
    else
      words.push_back(std::move(w));
  }
  if (words.empty()) return out;

  // Longest first, laid greedily, then shuffled orders laid in turn greedily
  // and drawn word by word, all from a fixed seed: the same list always
  // gives the same board.
  std::vector<size_t> order(words.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return words[a].letters.size() > words[b].letters.size(); });
  std::mt19937 random(1);
  std::optional<Attempt> best;
  for (int t = 0; t < kRestarts; ++t) {
    Attempt a = pruned(words, t % 2 == 0 ? lay(words, order, side) : lay_drawn(words, order.front(), side, random));
    if (!best || a.better_than(*best)) best = std::move(a);
    std::shuffle(order.begin(), order.end(), random);
  }
  // Then the best board is reworked: a few of its words are taken off and
  // the gap filled again by drawing, and the result kept when it is no worse
  // (so the search can walk across boards of equal worth to a better one).
  Attempt current = *best;
  for (int t = 0; t < kReworks && current.count > 0; ++t) {
    std::vector<bool> drop(words.size(), false);
    const int taken = std::uniform_int_distribution<int>(1, 3)(random);
    for (int i = 0; i < taken; ++i)
      drop[current.laid[std::uniform_int_distribution<size_t>(0, current.laid.size() - 1)(random)].first] = true;
    Attempt a = without(words, current, drop);
    grow(words, a, random);
    a = pruned(words, std::move(a));
    if (!current.better_than(a)) current = std::move(a);
    if (current.better_than(*best)) best = current;
  }

  // The board cut to the squares used, never taller than it is wide (a board
  // turned on its diagonal reads the same words, across become down).
  const Board& b = best->board;
  int top = side, bottom = -1, right = side, left = -1;
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c)
      if (b.cell(r, c) >= 0) top = std::min(top, r), bottom = std::max(bottom, r), right = std::min(right, c), left = std::max(left, c);
  const int height = bottom - top + 1, width = left - right + 1;
  const bool turn = height > width;
  for (int r = 0; r < (turn ? width : height); ++r) {
    std::vector<int> row;
    for (int c = 0; c < (turn ? height : width); ++c) row.push_back(turn ? b.cell(top + c, right + r) : b.cell(top + r, right + c));
    out.rows.push_back(std::move(row));
  }
  for (const Word& w : words) (best->placed[size_t(w.index)] ? out.placed : out.left_out).push_back(w.text);
  out.crossings = best->crossings;
  out.crossing_two = best->crossing_two;
  return out;
}

int fill_crossword_command(const std::string& list_file, int size, std::ostream& out, std::ostream& err) {
  std::ifstream in(list_file, std::ios::binary);
  if (!in) {
    err << "levelc: cannot read the word list " << list_file << "\n";
    return 2;
  }
  std::vector<std::string> words, keep;
  for (std::string line; std::getline(in, line);) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '*') {
      line = trim(line.substr(1));
      keep.push_back(line);
    }
    words.push_back(line);
  }
  const FilledCrossword f = fill_crossword(words, size, keep);
  out << "grid:\n";
  for (const auto& row : f.rows) {
    out << " ";
    for (int id : row) out << " " << (id < 0 ? std::string(".") : game::Chars::arr[size_t(id)]);
    out << "\n";
  }
  out << "\n# " << f.placed.size() << " words placed, " << f.crossing_two << " of them crossing two others or more, "
      << f.crossings << " shared squares\n";
  if (!f.rows.empty()) {
    const game::BoardFit fit{int(f.rows.front().size()), int(f.rows.size())};
    if (!fit.touchable())
      out << "# its squares would be " << int(fit.square()) << " px, too small to touch: fill it with --size "
          << game::BoardFit::widest_touchable() << "\n";
  }
  for (const std::string& w : f.placed) out << "answer: " << w << "\n";
  if (!f.left_out.empty()) {
    out << "# left out:";
    for (const std::string& w : f.left_out) out << " " << w;
    out << "\n";
  }
  return f.rows.empty() ? 2 : 0;
}

}  // namespace levelc
