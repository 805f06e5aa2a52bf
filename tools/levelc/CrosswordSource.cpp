/*
 * Turns a crossword's text source into the JSON level record and its list of pictures. A first
 * pass gathers the drawn grid and the questions; a second looks for each answer among the grid's
 * squares and records it as cell indices. Faults go to diag with their line and the work carries
 * on, so one run can report several. Between stages a diag that is not clean ends in nullopt,
 * because each stage relies on what the one before it checked, and the game's own level_problem is
 * asked last.
 */
#include "CrosswordSource.h"

#include <algorithm>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SourceText.h"
#include "game/puzzles/Chars.h"

namespace levelc {

namespace {

// One answer with the lines that followed it. A line number of 0 means the key has not been seen,
// and an unset filter lets every place through.
struct QuestionSource {
  int line = 0;
  std::string answer;
  std::vector<int> letters;
  std::string clue;
  int clue_line = 0;
  std::optional<PictureSpec> picture;
  // "at:" filters.
  int at_line = 0;
  std::optional<bool> across;
  std::optional<int> row, column;  // from 1
};

// A place where an answer fits; cells holds indices into the level's chars, in the order of the
// word's letters.
struct Match {
  bool across;
  int row, column;  // of the first letter, 0-based (column 0 is the rightmost)
  std::vector<int> cells;
};

// Adds 1 to the 0-based position, so the numbers in the message can be copied into "at:".
std::string where(const Match& m) {
  return std::string(m.across ? "across" : "down") + " from row " + std::to_string(m.row + 1) + ", column " +
         std::to_string(m.column + 1);
}

}  // namespace

std::optional<CompiledStep> compile_crossword(const std::string& text, int step, Diagnostics& diag) {

  DrawnBoard drawn{"grid"};  // [row][column], -1 blank
  std::vector<QuestionSource> questions;

  SourceReader lines(text, diag, "type, grid, answer, clue, picture, at", &drawn);
  KeyLine kl;
  while (lines.next(kl)) {
    const int line_no = lines.line();
    const std::string& key = kl.key;
    const std::string& value = kl.value;
    if (key == "grid") {
      lines.start_board(value);
    } else if (key == "answer") {
      QuestionSource q;
      q.line = line_no;
      q.answer = value;
      bool valid = true;
      const auto cps = code_points(value, valid);
      if (!valid) diag.at(line_no, "the answer is not valid UTF-8");
      if (value.empty()) diag.at(line_no, "the answer is empty");
      for (const auto& cp : cps) {
        if (cp.value == ' ') {
          diag.at(line_no, "an answer is one word, without spaces");
          break;
        }
        const int id = letter_id(cp.text);
        if (id < 0) {
          diag.at(line_no, not_a_letter(cp));
          continue;
        }
        q.letters.push_back(id);
      }
      // Skipped when a letter was refused, since the length would then be counted on a shortened
      // word.
      if (valid && !value.empty() && q.letters.size() == cps.size()) {
        if (q.letters.size() < 2) diag.at(line_no, "an answer needs at least two letters");
        if (int(q.letters.size()) > game::crossword::kStandSize)
          diag.at(line_no, "'" + value + "' has " + std::to_string(q.letters.size()) + " letters; the letter stand holds " +
                            std::to_string(game::crossword::kStandSize));
      }
      // Kept even when faulty, so that the clue, picture and "at:" lines that follow attach to
      // this answer and not to the one before it.
      questions.push_back(std::move(q));
    } else if (key == "clue" || key == "picture" || key == "at") {
      if (questions.empty()) {
        diag.at(line_no, "'" + key + ":' belongs to an answer; write 'answer:' first");
        continue;
      }
      QuestionSource& q = questions.back();
      if (key == "clue") {
        if (q.clue_line) diag.at(line_no, "a second clue for '" + q.answer + "'");
        q.clue_line = line_no;
        q.clue = value;
        if (value.empty()) diag.at(line_no, "the clue is empty");
      } else if (key == "picture") {
        if (q.picture) diag.at(line_no, "a second picture for '" + q.answer + "'");
        auto picture = parse_picture(value);
        if (!picture) {
          diag.at(line_no, picture.error);
          continue;
        }
        q.picture = picture.value;
      } else {
        q.at_line = line_no;
        std::istringstream parts(value);
        // Each piece between commas sets one filter: "down, column 3" gives across = false and
        // column = 3. At most three digits keeps std::stoi in range; row 0 is accepted here but
        // matches no square later.
        for (std::string part; std::getline(parts, part, ',');) {
          const auto words = split_ws(part);
          if (words.size() == 1 && (words[0] == "across" || words[0] == "down")) {
            q.across = words[0] == "across";
          } else if (words.size() == 2 && (words[0] == "row" || words[0] == "column") &&
                     std::all_of(words[1].begin(), words[1].end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; }) && words[1].size() < 4) {
            (words[0] == "row" ? q.row : q.column) = std::stoi(words[1]);
          } else {
            diag.at(line_no, "'at:' takes across or down, row N and column N, separated by commas; not '" +
                              trim(part) + "'");
          }
        }
      }
    } else {
      lines.unknown(kl);
    }
  }

  const int line_no = lines.line();
  const std::vector<std::vector<int>>& grid = drawn.rows;
  const std::vector<int>& row_lines = drawn.row_lines;
  const int grid_line = drawn.line;
  if (!grid_line) diag.at(line_no, "the source has no 'grid:'");
  else if (grid.empty()) diag.at(grid_line, "the grid has no rows");
  if (questions.empty()) diag.at(line_no, "the source has no answers");
  // grid.front() below needs at least one row, which is certain only once the checks above have
  // passed.
  if (!diag.clean()) return std::nullopt;

  const int vv = int(grid.size());
  const int hh = int(grid.front().size());
  // The board is 280 units wide and its squares 280 / columns: a board taller
  // than it is wide would run off the panel.
  if (vv > hh)
    diag.at(grid_line, "the grid has " + std::to_string(vv) + " rows and " + std::to_string(hh) +
                        " columns; a board may not be taller than it is wide");
  game::web_item1 level;
  level.hh = hh;
  level.vv = vv;
  level.url_img = step;
  // Cells run down each column, rightmost column first: with 3 rows, row 0 of column 2 is cell 2 *
  // 3 + 0 = 6. The answers' cells and the coverage check use the same c * vv + r, so all three
  // must change together.
  level.chars.assign(size_t(hh * vv), -1);
  for (int r = 0; r < vv; ++r)
    for (int c = 0; c < hh; ++c) level.chars[size_t(c * vv + r)] = grid[r][c];

  // Grows in step with level.qus, so index k means the same question in both.
  std::vector<std::optional<PictureSpec>> pictures;  // by question
  std::map<std::vector<int>, int> cells_seen;  // cells -> line of the first question with them
  std::map<std::string, int> clues_seen;
  for (const QuestionSource& q : questions) {
    if (q.clue_line == 0) diag.at(q.line, "'" + q.answer + "' has no clue");
    if (q.clue_line) {
      auto [it, fresh] = clues_seen.emplace(q.clue, q.clue_line);
      if (!fresh) diag.at(q.clue_line, "the same clue as the question at line " + std::to_string(it->second));
    }
    const int n = int(q.letters.size());
    std::vector<Match> found;
    // Tries each square as the first letter, across and then down. Words are read one way only, so
    // a palindrome is not found twice on the same squares. Answers have at least two letters by
    // now; a single letter would fit both across and down.
    for (int across = 1; across >= 0; --across)
      for (int r = 0; r < vv; ++r)
        for (int c = 0; c < hh; ++c) {
          // The last square is worked out first to keep the comparison inside the grid: with 4
          // columns, a 3-letter word across may start in column 0 or 1, as from column 2 it would
          // end in column 4.
          const int end_r = across ? r : r + n - 1, end_c = across ? c + n - 1 : c;
          if (end_r >= vv || end_c >= hh) continue;
          Match m{bool(across), r, c, {}};
          bool ok = true;
          for (int k = 0; k < n && ok; ++k) {
            const int rr = across ? r : r + k, cc = across ? c + k : c;
            ok = grid[rr][cc] == q.letters[k];
            m.cells.push_back(cc * vv + rr);
          }
          if (!ok) continue;
          if (q.across && *q.across != m.across) continue;
          if (q.row && *q.row != r + 1) continue;
          if (q.column && *q.column != c + 1) continue;
          found.push_back(std::move(m));
        }
    if (found.empty()) {
      diag.at(q.line, "'" + q.answer + "' is not in the grid" + (q.at_line ? std::string(" where 'at:' says") : "") +
                       " (read across from right to left or down from top to bottom)");
      continue;
    }
    if (found.size() > 1) {
      std::string places;
      for (const Match& m : found) places += (places.empty() ? "" : "; ") + where(m);
      diag.at(q.line, "'" + q.answer + "' is in the grid " + std::to_string(found.size()) + " times (" + places +
                       "); add 'at:' to choose one");
      continue;
    }
    // The same answer written twice reaches this point with the same cells, and emplace keeps the
    // first line for the message.
    auto [it, fresh] = cells_seen.emplace(found[0].cells, q.line);
    if (!fresh) {
      diag.at(q.line, "the same squares as the question at line " + std::to_string(it->second));
      continue;
    }
    level.qus.push_back({found[0].cells, q.clue, false});
    pictures.push_back(q.picture);
  }
  // An answer that found no place would leave its letters uncovered and draw misleading messages
  // from the next check.
  if (!diag.clean()) return std::nullopt;

  // A letter no answer passes through could never be chosen, so the board could never be won.
  std::vector<bool> covered(level.chars.size(), false);
  for (const auto& q : level.qus)
    for (int cell : q.ans) covered[size_t(cell)] = true;
  for (int r = 0; r < vv; ++r)
    for (int c = 0; c < hh; ++c)
      if (grid[r][c] != -1 && !covered[size_t(c * vv + r)])
        diag.at(row_lines[r], "the letter " + game::Chars::arr[grid[r][c]] + " in row " + std::to_string(r + 1) +
                               ", column " + std::to_string(c + 1) + " belongs to no answer");
  if (!diag.clean()) return std::nullopt;

  // Whatever the game itself would refuse (a letter no question passes through, ...).
  const lumo::Result<void> playable = game::crossword::level_problem(level);
  if (!playable) {
    diag.at(grid_line, "the game would refuse this level: " + playable.error);
    return std::nullopt;
  }
  CompiledStep out;
  out.json = nlohmann::json(level).dump();
  // Numbered by question, not by picture: if only questions 1 and 3 have one, the names end in
  // img1 and img3.
  for (size_t k = 0; k < pictures.size(); ++k)
    if (pictures[k]) out.pictures.emplace_back("type1/web" + std::to_string(step) + "/img" + std::to_string(k + 1), *pictures[k]);
  return out;
}

}  // namespace levelc
