#pragma once
// What every level source is made of, whatever its type: trimmed lines,
// words, UTF-8 letters of the game's alphabet, colours and pictures. Each
// type's compiler reads its own keys with these, so that an author gets the
// same messages for the same mistake in every kind of source.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Picture.h"

namespace levelc {

std::string trim(const std::string& s);
std::vector<std::string> split_ws(const std::string& s);

// The code points of a UTF-8 text, each as its own small string, with its value.
struct CodePoint {
  std::string text;
  char32_t value = 0;
};
// `valid` is false (and the list cut there) at the first byte that is not UTF-8.
std::vector<CodePoint> code_points(const std::string& s, bool& valid);
bool valid_utf8(const std::string& s);
// Checks every line of a source as strict UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF), the way the catalogue's JSON writer
// will, and appends "FILE:LINE: ..." to errors for each line that is not.
// False when any line was refused.
bool check_utf8_lines(const std::string& text, const std::string& file, std::vector<std::string>& errors);

std::string hex_of(char32_t v);
// The letter id (0..35) of one code point's text; -1 for anything else.
int letter_id(const std::string& cp);
// Why a character is not a letter of the game, in the author's terms.
std::string not_a_letter(const CodePoint& cp);

// A line of a source split at its colon: "answer: باب" is the key "answer"
// (lower-case letters only) and the value "باب"; `is_key` is false for a
// line without such a key (a row of a drawn board).
struct KeyLine {
  int line = 0;  // its number in the source, from 1
  std::string key, value;
  bool is_key = false;
};
KeyLine split_key(const std::string& line);

// A board drawn row by row under its key ("grid:", "board:"), top row
// first: each row's cells separated by spaces, "." for a blank cell (-1)
// and a letter of the alphabet (its id) for the others.
struct DrawnBoard {
  std::string name;  // "grid", "board": how messages call it
  int line = 0;      // the line of its key; 0 while the source has none
  std::vector<std::vector<int>> rows;
  std::vector<int> row_lines;
  // Reads the row on line `line_no`; every problem goes to `errors` as
  // "file:line: ...", and a row with one is left out.
  void add_row(const std::string& text, const std::string& file, int line_no, std::vector<std::string>& errors);
};

// Walks a source line by line: comments and blank lines are skipped (a
// blank line ends a drawn board), the rows under a board's key go to the
// board, and every key line is handed out in turn. A line that is neither
// is an error naming the keys the source knows.
class SourceLines {
 public:
  SourceLines(const std::string& text, const std::string& file, DrawnBoard* board, std::string keys,
              std::vector<std::string>& errors);
  // The next key line; false at the end of the source.
  bool next(KeyLine& out);
  // The number of the line last read (at the end, the source's last line).
  int line() const { return line_; }
  // The board's key was just read, with `value` after its colon: the rows
  // that follow are the board's. A second board, or a row on the key's own
  // line, is an error.
  void start_board(const std::string& value);

 private:
  std::vector<std::string> lines_;
  const std::string& file_;
  DrawnBoard* board_;
  std::string keys_;
  std::vector<std::string>& errors_;
  size_t at_ = 0;
  int line_ = 0;
  bool in_board_ = false;
};

// "#rrggbb".
bool parse_colour(const std::string& s, lumo::Color& out);
// "🍎 #ffd6a5": one or a few emoji and the card's colour. False with
// `problem` set, in the author's terms.
bool parse_picture(const std::string& value, PictureSpec& out, std::string& problem);


// The "key: value" lines of a source in order, skipping blank lines and "#"
// comments. A line of another shape, or with invalid UTF-8, is reported in
// `errors` ("file:line: ...") and left out.
std::vector<KeyLine> key_lines(const std::string& text, const std::string& file, std::vector<std::string>& errors);


// How a source's compiler reports a problem at a line.
using Fail = std::function<void(int line, const std::string& message)>;

// The "type:", "question:" and "hint:" lines that the sorting and ordering
// sources (and any source with a question and a hint) open with.
struct Prompt {
  std::string qus, hint;
  int qus_line = 0, hint_line = 0;
  bool saw_type = false;
};
// Takes the line if it is one of the three (true), reporting what is wrong with it.
bool take_prompt_line(const KeyLine& l, const std::string& type, Prompt& p, const Fail& fail);
// Reports the lines a source lacks.
void check_prompt(const Prompt& p, const std::string& type, int last_line, const Fail& fail);


// An item line of a source with items ("word: موزة" or "picture: 🍌 #fff3c4"):
// a word of at most `word_units` characters (UTF-16), or a picture drawn as
// a card of `card_width` x `card_height`.
struct ItemLine {
  bool is_word = true;
  std::string word;
  PictureSpec picture;
};
// Reads the item of a "word:" or "picture:" line, reporting a wrong one, and
// one that looks like an item already in `seen` (the words and emoji of the
// level so far, to which it adds this one). Nothing for a wrong picture.
std::optional<ItemLine> take_item_line(const KeyLine& l, size_t word_units, int card_width, int card_height,
                                       std::set<std::string>& seen, const Fail& fail);

}  // namespace levelc
