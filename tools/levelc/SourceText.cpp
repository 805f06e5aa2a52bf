/*
 * Reads level sources from raw text up to checked items. The UTF-8 and letter helpers sit at the
 * bottom; SourceReader uses them to split the text into key lines and drawn rows, and the prompt
 * and item functions interpret single key lines for a type's compiler. Problems in a source's
 * lines are appended to one shared error list through Diagnostics, mostly without stopping, so a
 * caller has to test clean() before it uses what was read.
 */
#include "SourceText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/text/Utf16.h"
#include "game/puzzles/Chars.h"

namespace levelc {

// Also drops "\r", which getline leaves at the end of a line in a source with CRLF line ends.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> split_ws(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// The lead byte gives the length and the later bytes must be continuation bytes; the tighter
// ranges are the business of first_bad_utf8. On bad input the code points before it stay in the
// list, so look at `valid` before trusting the list to be whole.
std::vector<CodePoint> code_points(const std::string& s, bool& valid) {
  std::vector<CodePoint> out;
  valid = true;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      valid = false;
      return out;
    }
    // The lead byte's payload bits come first, then six bits from each later byte: D8 A8 gives
    // 0x18, then 0x18 << 6 | 0x28 = 0x628, the letter ب.
    char32_t v = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
      const unsigned char cc = s[i + k];
      if ((cc >> 6) != 2) {
        valid = false;
        return out;
      }
      v = (v << 6) | (cc & 0x3F);
    }
    out.push_back({s.substr(i, len), v});
    i += len;
  }
  return out;
}

std::string hex_of(char32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", unsigned(v));
  return buf;
}

// The id is the position in the game's alphabet table, found by comparing bytes, so a board's
// numbers depend on that table's order.
int letter_id(const std::string& cp) {
  for (int i = 0; i < game::Chars::count; ++i)
    if (game::Chars::arr[i] == cp) return i;
  return -1;
}

std::string not_a_letter(const CodePoint& cp) {
  const char32_t v = cp.value;
  if ((v >= 0x064B && v <= 0x065F) || v == 0x0670)
    return "'" + cp.text + "' (" + hex_of(v) + ") is a diacritic; answers and grids are written without them";
  if (v == 0x0640) return "the tatweel (U+0640) is not a letter; write the word without it";
  // Letters of the Arabic script with their own code points that look like the game's letters, as
  // some keyboards type them. They fail the byte comparison in letter_id, so the message names the
  // letter to type instead.
  static const std::map<char32_t, const char*> look_alikes = {
      {0x06CC, "ي or ى"}, {0x06A9, "ك"}, {0x06C1, "ه"}, {0x06BE, "ه"}, {0x06D5, "ه or ة"},
      {0x0671, "ا"},      {0x0672, "أ"}, {0x0673, "إ"}};
  auto it = look_alikes.find(v);
  if (it != look_alikes.end())
    return "'" + cp.text + "' (" + hex_of(v) + ") is not in the game's alphabet; did you mean " + it->second + "?";
  return "'" + cp.text + "' (" + hex_of(v) + ") is not in the game's alphabet";
}

// Checks the whole shape before converting, and leaves `out` untouched on a refusal.
bool parse_colour(const std::string& s, lumo::Color& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  out = lumo::Color::hex(s.c_str());
  return true;
}


bool valid_utf8(const std::string& s) {
  bool valid = true;
  code_points(s, valid);
  return valid;
}

namespace {

// The offset of the first byte that does not belong to a well-formed UTF-8
// sequence, or npos.
size_t first_bad_utf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    // C0 and C1 match no branch, since they could only begin overlong forms of ASCII. E0 and F0
    // raise the second byte's lower bound for the same reason: E0 80 80 is refused because 80 is
    // below A0.
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c == 0xE0) len = 3, lo = 0xA0;
    else if (c == 0xED) len = 3, hi = 0x9F;  // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) len = 3;
    else if (c == 0xF0) len = 4, lo = 0x90;
    else if (c == 0xF4) len = 4, hi = 0x8F;  // nothing past U+10FFFF
    else if (c >= 0xF1 && c <= 0xF3) len = 4;
    else return i;
    // A sequence cut off by the end of the text is reported at its lead byte.
    if (i + len > s.size()) return i;
    for (int k = 1; k < len; ++k) {
      const unsigned char cc = s[i + k];
      if (k == 1 ? (cc < lo || cc > hi) : (cc < 0x80 || cc > 0xBF)) return i;
    }
    i += len;
  }
  return std::string::npos;
}

}  // namespace

bool check_utf8_lines(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
  bool ok = true;
  size_t start = 0;
  // `<=` lets an empty text, or the empty piece after a final newline, pass through once; the
  // break below then ends the loop.
  for (int line = 1; start <= text.size(); ++line) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const size_t bad = first_bad_utf8(text.substr(start, end - start));
    if (bad != std::string::npos) {
      errors.push_back(file + ":" + std::to_string(line) + ": this line is not valid UTF-8 (at byte " +
                       std::to_string(bad + 1) + "); save the source as UTF-8");
      ok = false;
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return ok;
}

// Splits at the first colon, so the value may hold more of them. Without a colon the key and value
// stay empty, and callers go back to the line itself.
KeyLine split_key(const std::string& line) {
  KeyLine out;
  const auto colon = line.find(':');
  if (colon == std::string::npos) return out;
  out.key = trim(line.substr(0, colon));
  out.is_key = !out.key.empty() && std::all_of(out.key.begin(), out.key.end(), [](char ch) {
    return std::islower(static_cast<unsigned char>(ch)) != 0;
  });
  out.value = trim(line.substr(colon + 1));
  return out;
}

// The list may already hold errors from elsewhere; remembering its size here lets clean() judge
// this source alone. The list is held by reference and must outlive this object.
Diagnostics::Diagnostics(std::string file, std::vector<std::string>& errors)
    : file_(std::move(file)), errors_(errors), before_(errors.size()) {}

void Diagnostics::at(int line, const std::string& message) {
  errors_.push_back(file_ + ":" + std::to_string(line) + ": " + message);
}

// Goes on after a bad token so that the others in the row get their reports too; invalid UTF-8
// ends the row at once. `refused` is kept per row because diag.clean() would also count problems
// on earlier lines.
void DrawnBoard::add_row(const std::string& text, int line_no, Diagnostics& diag) {
  bool refused = false;
  auto fail = [&](const std::string& message) {
    diag.at(line_no, message);
    refused = true;
  };
  std::vector<int> row;
  for (const std::string& token : split_ws(text)) {
    if (token == ".") {
      row.push_back(-1);
      continue;
    }
    bool valid = true;
    const auto cps = code_points(token, valid);
    if (!valid) {
      fail("the " + name + " row is not valid UTF-8");
      break;
    }
    if (cps.size() != 1) {
      fail("'" + token + "' is not one cell: separate the " + name + "'s letters with spaces");
      continue;
    }
    const int id = letter_id(cps[0].text);
    if (id < 0) {
      fail(not_a_letter(cps[0]));
      continue;
    }
    row.push_back(id);
  }
  if (refused) return;
  if (!rows.empty() && row.size() != rows.front().size())
    fail("this " + name + " row has " + std::to_string(row.size()) + " cells; the first row has " +
         std::to_string(rows.front().size()));
  rows.push_back(std::move(row));
  row_lines.push_back(line_no);
}

// Copies the lines, so `text` need not outlive the reader, but `diag` and `board` must. Without a
// board, start_board does nothing and a line without a key is an error.
SourceReader::SourceReader(const std::string& text, Diagnostics& diag, std::string keys, DrawnBoard* board)
    : diag_(diag), board_(board), keys_(std::move(keys)) {
  std::istringstream in(text);
  for (std::string raw; std::getline(in, raw);) lines_.push_back(raw);
}

// Call this right after next() has handed out the board's key: it takes line_ as the key's line,
// and the following next() starts collecting rows.
void SourceReader::start_board(const std::string& value) {
  if (!board_) return;
  if (board_->line)
    diag_.at(line_, "a second " + board_->name + "; the first one is at line " + std::to_string(board_->line));
  board_->line = line_;
  in_board_ = true;
  if (!value.empty()) diag_.at(line_, "the " + board_->name + "'s rows go on the lines after '" + board_->name + ":'");
}

void SourceReader::unknown(const KeyLine& l) { diag_.at(l.line, "unknown key '" + l.key + "' (" + keys_ + ")"); }

bool SourceReader::next(KeyLine& out) {
  while (at_ < lines_.size()) {
    line_ = int(++at_);
    const std::string line = trim(lines_[at_ - 1]);
    if (line.empty() || line[0] == '#') {
      // A blank line closes the board, while a comment between two rows leaves it open.
      if (line.empty()) in_board_ = false;
      continue;
    }
    out = split_key(line);
    out.line = line_;
    // Rows are told from keys by the missing lower-case key: "ت ف ا" has no colon and goes to the
    // board, while "word: موز" falls through and closes it.
    if (in_board_ && board_ && !out.is_key) {
      board_->add_row(line, line_, diag_);
      continue;
    }
    in_board_ = false;
    if (!out.is_key) {
      diag_.at(line_, "expected 'key: value' (" + keys_ + ")");
      continue;
    }
    // The first "type:" is only remembered, so that a second one can name its line.
    if (out.key == "type") {
      if (type_line_) diag_.at(line_, "a second 'type:'; the source's type is given at line " + std::to_string(type_line_));
      else type_line_ = line_;
      continue;
    }
    return true;
  }
  return false;
}

lumo::Result<PictureSpec> parse_picture(const std::string& value) {
  PictureSpec p;
  // Splits at the last space, so the emoji part may itself contain spaces: "🍎 🍏 #ffd6a5" gives "🍎
  // 🍏" and the colour.
  const auto space = value.find_last_of(" \t");
  if (space == std::string::npos || !parse_colour(trim(value.substr(space + 1)), p.background))
    return {std::nullopt, "a picture is its emoji and a colour: 'picture: 🍎 #ffd6a5'"};
  p.emoji = trim(value.substr(0, space));
  bool emoji_valid = true;
  // Refuses characters below U+2000 other than a space, which keeps out Latin and Arabic letters:
  // "A" is 0x41.
  for (const auto& cp : code_points(p.emoji, emoji_valid))
    if (cp.value < 0x2000 && cp.value != ' ') {
      emoji_valid = false;
      break;
    }
  if (!emoji_valid || p.emoji.empty()) return {std::nullopt, "a picture is drawn from emoji only, not '" + p.emoji + "'"};
  return {p, {}};
}

bool take_prompt_line(const KeyLine& l, Prompt& p, Diagnostics& diag) {
  if (l.key != "question" && l.key != "hint") return false;
  int& at = l.key == "question" ? p.qus_line : p.hint_line;
  if (at) diag.at(l.line, "a second '" + l.key + ":'; the first one is at line " + std::to_string(at));
  if (l.value.empty()) diag.at(l.line, "the " + l.key + " is empty");
  // Recorded even when the value is empty, so that check_prompt does not report the same line as
  // missing too. Lines count from 1, which leaves 0 to mean "not seen".
  at = l.line;
  (l.key == "question" ? p.qus : p.hint) = l.value;
  return true;
}

void check_prompt(const Prompt& p, int last_line, Diagnostics& diag) {
  if (!p.qus_line) diag.at(last_line, "the source has no 'question:'");
  if (!p.hint_line) diag.at(last_line, "the source has no 'hint:'");
}

// A word that is empty or too long is reported but still returned, so its group does not count as
// empty; the caller's clean() test is what stops the level.
std::optional<ItemLine> take_item_line(const KeyLine& l, size_t word_units, int card_width, int card_height,
                                       std::set<std::string>& seen, Diagnostics& diag) {
  ItemLine item;
  item.is_word = l.key == "word";
  std::string look;
  if (item.is_word) {
    if (l.value.empty())
      diag.at(l.line, "the word is empty");
    else if (lumo::utf16_length(l.value) > word_units)
      diag.at(l.line, "'" + l.value + "' is too long for an item card (at most " + std::to_string(word_units) +
                       " characters)");
    item.word = look = l.value;
  } else {
    auto picture = parse_picture(l.value);
    if (!picture) {
      diag.at(l.line, picture.error);
      return std::nullopt;
    }
    item.picture = *picture.value;
    item.picture.width = card_width;
    item.picture.height = card_height;
    look = item.picture.emoji;
  }
  // Words and emoji share one set, and the background is left out: the same emoji on two colours
  // is a duplicate. An empty word is skipped, having had its own report.
  if (!look.empty() && !seen.insert(look).second) diag.at(l.line, "'" + look + "' is already an item of this level");
  return item;
}

}  // namespace levelc
