/*
 * Compiles a scattered-letters source into a board on which every word can be traced through
 * neighbouring cells in exactly one way. The text is read and checked as a whole first. A drawn
 * board is then verified word by word, while without one a filler lays the words along a random
 * walk and retries until the tracing count accepts the layout. Both routes leave one cell path per
 * word, and the final step turns these into the level's answers. Cells are numbered row by row
 * from 0 throughout, and the filler's random numbers come from a hash of the source, so its boards
 * are repeatable.
 */
#include "ScatteredLettersSource.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SourceText.h"
#include "game/puzzles/Chars.h"

namespace levelc {

namespace {

using game::scattered_letters::kBlank;
using game::scattered_letters::kMaxColumns;
using game::scattered_letters::kMaxRows;
using game::scattered_letters::kSpace;

// Layouts the filler tries before it gives up on a source, and the steps
// one attempt's walk may take: enough for every board the screen holds.
constexpr int kAttempts = 3000;
constexpr int kWalkBudget = 4000;

// Two letters, a space and one more letter give a pattern of four entries but only three letters.
// Layout and tracing use the letters, since a space takes no cell; the pattern puts the spaces
// back in the answer.
struct WordSource {
  int line = 0;
  std::string text;
  std::vector<int> pattern;  // letter ids, kSpace between words
  std::vector<int> letters;  // the same without the spaces
};

// Turns a cell index counted from 0 into the 1-based position an author reads: cell 7 on a board
// of 5 columns is row 2, column 3.
std::string cell_name(int cell, int columns) {
  return "row " + std::to_string(cell / columns + 1) + ", column " + std::to_string(cell % columns + 1);
}

// Drops all whitespace first, so "4 x 5" and "4x5" read the same. On failure the outputs are left
// untouched; on success the numbers may still be out of range, which the caller checks.
bool parse_size(const std::string& value, int& rows, int& columns) {
  std::string v;
  for (char c : value)
    if (!std::isspace(static_cast<unsigned char>(c))) v += c;
  const auto x = v.find('x');
  // One or two characters are allowed on each side of the x, which also keeps std::stoi from
  // overflowing.
  if (x == std::string::npos || x == 0 || x + 1 >= v.size() || x > 2 || v.size() - x - 1 > 2) return false;
  const std::string a = v.substr(0, x), b = v.substr(x + 1);
  auto digits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
  };
  if (!digits(a) || !digits(b)) return false;
  rows = std::stoi(a);
  columns = std::stoi(b);
  return true;
}

// The board the filler picks when the source names none: never a single
// row or column, at most two columns more than rows, and of those the
// fewest blank cells, then the squarest.
bool pick_size(int letters, int& rows, int& columns) {
  int best = -1;
  for (int r = 2; r <= kMaxRows; ++r)
    for (int c = 2; c <= kMaxColumns; ++c) {
      if (r * c < letters || c < r || c > r + 2) continue;
      // The column surplus is at most 2, so a weight of 100 makes one blank cell outweigh any
      // difference in shape. For 10 letters, 3 x 4 scores 201 (two blanks, one column more) and 4
      // x 4 scores 600.
      const int score = (r * c - letters) * 100 + (c - r);
      if (best < 0 || score < best) {
        best = score;
        rows = r;
        columns = c;
      }
    }
  // False when no allowed board has enough cells; rows and columns then keep their old values.
  return best >= 0;
}

// FNV-1a: the seed of a source's layouts, so that the same words always give the same board.
// A source's "seed:" other than 0 draws another series of layouts.
uint32_t seed_of(const std::vector<WordSource>& words, int rows, int columns, int seed) {
  uint32_t h = 2166136261u;
  auto mix = [&h](const std::string& s) {
    for (unsigned char ch : s) {
      h ^= ch;
      h *= 16777619u;
    }
    // The byte 0xff never occurs in UTF-8, so it marks where a string ends: "ab", "c" and "a",
    // "bc" hash differently.
    h ^= 0xff;
    h *= 16777619u;
  };
  for (const WordSource& w : words) mix(w.text);
  mix(std::to_string(rows) + "x" + std::to_string(columns));
  // Seed 0 mixes nothing in, so "seed: 0" gives the same board as no seed line.
  if (seed) mix("seed " + std::to_string(seed));
  return h;
}

// Diagonal cells count as neighbours, so an inner cell has eight and a corner of a board with at
// least two rows and columns has three.
std::vector<int> neighbours_of(int cell, int rows, int columns) {
  std::vector<int> out;
  const int r = cell / columns, c = cell % columns;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      if (!dr && !dc) continue;
      const int rr = r + dr, cc = c + dc;
      if (rr >= 0 && rr < rows && cc >= 0 && cc < columns) out.push_back(rr * columns + cc);
    }
  return out;
}

// A walk of `length` cells through neighbours, none twice: each step goes
// to the free neighbour with the fewest free neighbours of its own (ties
// drawn at random), backing up from dead ends within a budget.
bool random_walk(int rows, int columns, int length, std::mt19937& rng, std::vector<int>& walk) {
  // The caller passes a length of at least 1. A failed walk unwinds completely and leaves the list
  // empty.
  const int cells = rows * columns;
  std::vector<char> used(size_t(cells), 0);
  int budget = kWalkBudget;
  walk.clear();
  auto free_around = [&](int cell) {
    int n = 0;
    for (int o : neighbours_of(cell, rows, columns)) n += !used[size_t(o)];
    return n;
  };
  auto go = [&](auto&& self, int cell) -> bool {
    // Every cell entered costs one, including cells entered again after backing up. Once the
    // budget is spent, each further call fails at once and the recursion unwinds.
    if (--budget < 0) return false;
    used[size_t(cell)] = 1;
    walk.push_back(cell);
    if (int(walk.size()) == length) return true;
    std::vector<std::pair<uint64_t, int>> next;
    for (int o : neighbours_of(cell, rows, columns))
      if (!used[size_t(o)]) next.emplace_back((uint64_t(free_around(o)) << 32) | rng(), o);
    std::sort(next.begin(), next.end());
    for (const auto& [key, o] : next)
      if (self(self, o)) return true;
    // Releasing the cell lets another branch of the search pass through it.
    used[size_t(cell)] = 0;
    walk.pop_back();
    return false;
  };
  return go(go, int(rng() % uint32_t(cells)));
}

}  // namespace

// Searches depth first from every cell and returns 0, 1 or 2, where 2 means two or more. On a
// single row B A B, the word A B gives 2, as its second letter can be taken on either side. The
// path is written only when a tracing exists, and holds the first one found, so it is the word's
// sole path only when the result is 1.
int count_tracings(const std::vector<int>& chars, int rows, int columns, const std::vector<int>& letters,
                   std::vector<int>* path) {
  // The search reads the first letter without checking the length, so an empty word must stop
  // here.
  if (letters.empty()) return 0;
  const int cells = rows * columns;
  std::vector<char> used(size_t(cells), 0);
  std::vector<int> trail;
  int found = 0;
  auto go = [&](auto&& self, int cell, size_t k) -> void {
    // One test covers three cases: a second tracing has already settled the result, the cell is
    // already in this tracing, or it holds the wrong letter.
    if (found > 1 || used[size_t(cell)] || chars[size_t(cell)] != letters[k]) return;
    used[size_t(cell)] = 1;
    trail.push_back(cell);
    if (k + 1 == letters.size()) {
      if (++found == 1 && path) *path = trail;
    } else {
      for (int o : neighbours_of(cell, rows, columns)) self(self, o, k + 1);
    }
    trail.pop_back();
    used[size_t(cell)] = 0;
  };
  for (int cell = 0; cell < cells && found < 2; ++cell) go(go, cell, 0);
  return std::min(found, 2);
}

// Reads every line before giving up, so that an author sees many problems in one run. The checks
// between the stages matter, because each later stage relies on what the earlier one established.
std::optional<CompiledStep> compile_scattered_letters(const std::string& text, int step, Diagnostics& diag) {

  std::vector<WordSource> words;
  DrawnBoard drawn{"board"};  // [row][column], -1 blank
  int size_line = 0, picture_line = 0, seed_line = 0;
  int rows = 0, columns = 0, seed = 0;
  std::optional<PictureSpec> picture;

  SourceReader lines(text, diag, "type, picture, size, seed, word, board", &drawn);
  KeyLine kl;
  while (lines.next(kl)) {
    const int line_no = lines.line();
    const std::string& key = kl.key;
    const std::string& value = kl.value;
    if (key == "picture") {
      if (picture_line) diag.at(line_no, "a second picture; the first one is at line " + std::to_string(picture_line));
      picture_line = line_no;
      auto parsed = parse_picture(value);
      if (!parsed)
        diag.at(line_no, parsed.error);
      else
        picture = parsed.value;
    } else if (key == "size") {
      if (size_line) diag.at(line_no, "a second size; the first one is at line " + std::to_string(size_line));
      size_line = line_no;
      if (!parse_size(value, rows, columns))
        diag.at(line_no, "a size is rows x columns: 'size: 4 x 5'");
      else if (rows < 1 || columns < 1 || rows > kMaxRows || columns > kMaxColumns || rows * columns < 2)
        diag.at(line_no, "a board is 1 to " + std::to_string(kMaxRows) + " rows of 1 to " + std::to_string(kMaxColumns) +
                          " letters, and at least two cells");
    } else if (key == "seed") {
      if (seed_line) diag.at(line_no, "a second seed; the first one is at line " + std::to_string(seed_line));
      seed_line = line_no;
      // Six digits at most always fit an int, so the conversion below cannot overflow.
      const bool digits = !value.empty() && value.size() <= 6 &&
                          std::all_of(value.begin(), value.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
      if (!digits)
        diag.at(line_no, "a seed is a number from 0 to 999999: 'seed: 12'");
      else
        seed = std::stoi(value);
    } else if (key == "board") {
      lines.start_board(value);
    } else if (key == "word") {
      WordSource w;
      w.line = line_no;
      w.text = value;
      bool valid = true;
      const auto cps = code_points(value, valid);
      if (!valid) diag.at(line_no, "the word is not valid UTF-8");
      if (value.empty()) diag.at(line_no, "the word is empty");
      bool ok = valid && !value.empty();
      // Stops at the first bad character, so a word gets at most one message from this loop.
      for (size_t k = 0; k < cps.size() && ok; ++k) {
        if (cps[k].value == ' ') {
          // An empty pattern means a leading space, and a pattern ending in a space means two in a
          // row.
          if (w.pattern.empty() || w.pattern.back() == kSpace) {
            diag.at(line_no, "one space, and only between two words");
            ok = false;
          }
          w.pattern.push_back(kSpace);
          continue;
        }
        const int id = letter_id(cps[k].text);
        if (id < 0) {
          diag.at(line_no, not_a_letter(cps[k]));
          ok = false;
          continue;
        }
        w.pattern.push_back(id);
        w.letters.push_back(id);
      }
      if (ok && w.letters.size() < 2) diag.at(line_no, "a word needs at least two letters: a single one is found by a tap");
      for (const WordSource& o : words)
        if (o.text == w.text) diag.at(line_no, "'" + w.text + "' is already a word at line " + std::to_string(o.line));
      // A faulty word is kept too, so a later repeat of it is still noticed and the source is not
      // also said to have no words.
      words.push_back(std::move(w));
    } else {
      lines.unknown(kl);
    }
  }

  const int line_no = lines.line();
  const std::vector<std::vector<int>>& board = drawn.rows;
  const std::vector<int>& board_lines = drawn.row_lines;
  const int board_line = drawn.line;
  if (!picture_line) diag.at(line_no, "the source has no 'picture:' (its emoji and colour)");
  if (words.empty()) diag.at(line_no, "the source has no words");
  if (int(words.size()) > kMaxScatteredWords)
    diag.at(words[size_t(kMaxScatteredWords)].line, "at most " + std::to_string(kMaxScatteredWords) +
                                                     " words fit the two word boxes");
  if (board_line && board.empty()) diag.at(board_line, "the board has no rows");
  if (board_line && size_line) diag.at(size_line, "a drawn board has its own size; 'size:' is for the filler");
  if (board_line && seed_line) diag.at(seed_line, "a drawn board is laid by hand; 'seed:' is for the filler");
  for (const WordSource& w : words) {
    // The reverse of a palindrome's path spells the word as well, so its tracing count could never
    // be 1 on any board. Spaces are ignored in the comparison, as they are on the board.
    std::vector<int> reversed(w.letters.rbegin(), w.letters.rend());
    if (w.letters.size() >= 2 && reversed == w.letters)
      diag.at(w.line, "'" + w.text + "' reads the same from either end: a player could trace it either way, and the game takes one");
  }
  // From here on the code relies on there being a picture, at least one word, and two or more
  // letters in each word.
  if (!diag.clean()) return std::nullopt;

  int letter_count = 0;
  for (const WordSource& w : words) letter_count += int(w.letters.size());

  game::web_item2 level;
  level.url_img = step;
  std::vector<std::vector<int>> paths(words.size());

  if (board_line) {
    rows = int(board.size());
    columns = int(board.front().size());
    if (rows > kMaxRows || columns > kMaxColumns || rows * columns < 2) {
      diag.at(board_line, "the board is " + std::to_string(rows) + " rows of " + std::to_string(columns) + "; a board is 1 to " +
                           std::to_string(kMaxRows) + " rows of 1 to " + std::to_string(kMaxColumns) +
                           " letters, and at least two cells");
      return std::nullopt;
    }
    level.hh = rows;
    level.vv = columns;
    level.chars.clear();
    // Joining the rows end to end gives the cell numbering that the neighbour search and the paths
    // use.
    for (const auto& row : board) level.chars.insert(level.chars.end(), row.begin(), row.end());
    // The index of the word that holds each cell, or -1. It serves to show that no two words share
    // a cell and that no letter is left over.
    std::vector<int> owner(level.chars.size(), -1);
    for (size_t i = 0; i < words.size(); ++i) {
      const WordSource& w = words[i];
      const int ways = count_tracings(level.chars, rows, columns, w.letters, &paths[i]);
      if (ways == 0) {
        diag.at(w.line, "'" + w.text + "' cannot be traced on the board through neighbouring cells");
        continue;
      }
      if (ways > 1) {
        diag.at(w.line, "'" + w.text + "' can be traced on the board in more than one way; the player could find it along a path the game does not take");
        continue;
      }
      // A path never visits a cell twice, so a cell that already has an owner belongs to an
      // earlier word.
      for (int cell : paths[i]) {
        if (owner[size_t(cell)] >= 0)
          diag.at(w.line, "'" + w.text + "' passes through " + cell_name(cell, columns) + ", which '" +
                           words[size_t(owner[size_t(cell)])].text + "' (line " +
                           std::to_string(words[size_t(owner[size_t(cell)])].line) + ") takes");
        else
          owner[size_t(cell)] = int(i);
      }
    }
    // A word without a usable path claims no cells, so going on would also report its letters as
    // belonging to no word.
    if (!diag.clean()) return std::nullopt;
    for (int cell = 0; cell < rows * columns; ++cell)
      if (level.chars[size_t(cell)] != kBlank && owner[size_t(cell)] < 0)
        diag.at(board_lines[size_t(cell / columns)], "the letter " + game::Chars::arr[size_t(level.chars[size_t(cell)])] + " in " +
                                                    cell_name(cell, columns) + " belongs to no word");
    if (!diag.clean()) return std::nullopt;
  } else {
    if (size_line) {
      // A named size may be larger than the words need; the cells left over become blanks.
      if (rows * columns < letter_count) {
        diag.at(size_line, "the words have " + std::to_string(letter_count) + " letters; a board of " + std::to_string(rows) +
                            " x " + std::to_string(columns) + " holds " + std::to_string(rows * columns));
        return std::nullopt;
      }
    } else if (!pick_size(letter_count, rows, columns)) {
      diag.at(words.front().line, "the words have " + std::to_string(letter_count) + " letters; the largest board holds " +
                                   std::to_string(kMaxRows * kMaxColumns));
      return std::nullopt;
    }
    level.hh = rows;
    level.vv = columns;
    // One generator serves all the attempts, so each continues the sequence and draws a new
    // layout, while the whole series repeats for the same source. The standard fixes the output of
    // mt19937, and plain remainders avoid library distributions, whose results may differ between
    // implementations.
    std::mt19937 rng(seed_of(words, rows, columns, seed));
    bool laid = false;
    std::vector<int> walk;
    std::vector<size_t> order(words.size());
    for (int attempt = 0; attempt < kAttempts && !laid; ++attempt) {
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      // Shuffles the order in which the words take their share of the walk, so source order does
      // not decide which words lie next to each other.
      for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[size_t(rng() % uint32_t(i))]);
      // A walk that fails still uses up one of the attempts.
      if (!random_walk(rows, columns, letter_count, rng, walk)) continue;
      level.chars.assign(size_t(rows * columns), kBlank);
      size_t at = 0;
      for (size_t i : order) {
        // Each word takes the next stretch of the walk. With words of 3 and 4 letters in the order
        // 1, 0, word 1 gets walk positions 0 to 3 and word 0 gets 4 to 6. The stretches never
        // overlap, and consecutive cells in them are neighbours, so every word is traceable.
        paths[i].assign(walk.begin() + long(at), walk.begin() + long(at + words[i].letters.size()));
        for (size_t k = 0; k < words[i].letters.size(); ++k) level.chars[size_t(paths[i][k])] = words[i].letters[k];
        at += words[i].letters.size();
      }
      // One tracing per word is certain by construction; this rejects layouts where the letters
      // happen to offer a second. In an accepted layout the stored paths are therefore the only
      // ones.
      laid = std::all_of(words.begin(), words.end(), [&](const WordSource& w) {
        return count_tracings(level.chars, rows, columns, w.letters) == 1;
      });
    }
    if (!laid) {
      diag.at(words.front().line, "the filler could not lay these words on a board of " + std::to_string(rows) + " x " +
                                   std::to_string(columns) + " so that each can be traced in only one way (" +
                                   std::to_string(kAttempts) + " layouts tried); change a word or the size");
      return std::nullopt;
    }
  }

  for (size_t i = 0; i < words.size(); ++i) {
    game::web_item2::Qus2 q;
    size_t k = 0;
    // The path index advances only on letters: a pattern of two letters, a space and a letter with
    // path 7, 8, 3 becomes 7, 8, kSpace, 3.
    for (int entry : words[i].pattern) q.ans.push_back(entry == kSpace ? kSpace : paths[i][k++]);
    level.qus.push_back(std::move(q));
  }

  // Whatever the game itself would refuse.
  const lumo::Result<void> playable = game::scattered_letters::level_problem(level);
  if (!playable) {
    diag.at(board_line ? board_line : words.front().line, "the game would refuse this level: " + playable.error);
    return std::nullopt;
  }
  CompiledStep out;
  out.json = nlohmann::json(level).dump();
  out.pictures.emplace_back("type2/img" + std::to_string(step), *picture);
  return out;
}

}  // namespace levelc
