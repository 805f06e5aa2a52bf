/*
 * Looks for listed words that can be traced on the board without being one of its answers. The
 * board becomes one string per cell, and the answers give the lengths worth trying. Each word of
 * such a length is then followed depth first from every cell that holds its first letter, until
 * one path spells it. The searches share one array of used cells, which must be all zero again
 * before the next start.
 */
#include "ScatteredLettersOtherAnswers.h"

#include <map>

#include "game/puzzles/Chars.h"
#include "game/puzzles/scattered_letters/web_item2.h"

namespace contentcheck {

namespace {

using game::scattered_letters::kBlank;

size_t letter_count(const std::string& word) {
  size_t n = 0;
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so a word of three two-byte letters counts as
  // 3, not 6.
  for (unsigned char c : word) n += (c & 0xC0) != 0x80;
  return n;
}

// Whether `word`, from byte `at` on, is spelled by a trace that goes on from
// `cell` (which holds the letter before it) through open cells.
bool traces_on(const game::web_item2& board, const std::vector<std::string>& letters, std::vector<char>& used,
               const std::string& word, size_t at, int cell) {
  if (at == word.size()) return true;
  const int r = cell / board.vv, c = cell % board.vv;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      // Row and column are tested apart because the cell index alone would wrap: with vv 5, the
      // cell after 4 is 5, at the start of the next row.
      const int rr = r + dr, cc = c + dc;
      if ((!dr && !dc) || rr < 0 || rr >= board.hh || cc < 0 || cc >= board.vv) continue;
      const int next = rr * board.vv + cc;
      const std::string& l = letters[size_t(next)];
      // The empty test matters: an empty string matches at any position, so a blank cell would be
      // crossed without using up a letter.
      if (used[size_t(next)] || l.empty() || word.compare(at, l.size(), l) != 0) continue;
      used[size_t(next)] = 1;
      const bool ok = traces_on(board, letters, used, word, at + l.size(), next);
      // Cleared before the result is looked at, so that success too leaves the array clean for the
      // next word.
      used[size_t(next)] = 0;
      if (ok) return true;
    }
  return false;
}

}  // namespace

std::vector<OtherAnswer> scattered_letters_other_answers(std::string_view json, const std::set<std::string>& words) {
  const auto level = game::scattered_letters::read_level(json);
  if (!level) return {};
  const game::web_item2& board = *level.value;
  const int cells = board.hh * board.vv;
  std::vector<std::string> letters(static_cast<size_t>(cells));
  for (int k = 0; k < cells; ++k) {
    const int id = board.chars[size_t(k)];
    if (id != kBlank && id >= 0 && id < game::Chars::count) letters[size_t(k)] = game::Chars::arr[size_t(id)];
  }
  std::set<std::string> answers;
  std::map<size_t, std::string> by_length;  // letters -> the first word as long
  for (const auto& q : board.qus) {
    std::string answer;
    for (int cell : q.ans)
      if (cell >= 0 && cell < cells) answer += letters[size_t(cell)];
    answers.insert(answer);
    // emplace keeps the first answer of each length, so a find is reported against that one even
    // when several are as long.
    by_length.emplace(letter_count(answer), answer);
  }
  std::vector<OtherAnswer> out;
  std::vector<char> used(static_cast<size_t>(cells), 0);
  for (const std::string& w : words) {
    const auto length = by_length.find(letter_count(w));
    if (length == by_length.end() || answers.count(w)) continue;
    bool traced = false;
    for (int k = 0; k < cells && !traced; ++k) {
      const std::string& l = letters[size_t(k)];
      if (l.empty() || w.compare(0, l.size(), l) != 0) continue;
      used[size_t(k)] = 1;
      traced = traces_on(board, letters, used, w, l.size(), k);
      used[size_t(k)] = 0;
    }
    if (traced) out.push_back({w, length->second});
  }
  return out;
}

}  // namespace contentcheck
