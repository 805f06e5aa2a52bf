#pragma once
// What every level source is made of, whatever its type: trimmed lines,
// words, UTF-8 letters of the game's alphabet, colours and pictures. Each
// type's compiler reads its own keys with these, so that an author gets the
// same messages for the same mistake in every kind of source.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Picture.h"
#include "engine/resources/JsonRecord.h"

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

// Where the problems of one source go, each as "file:line: message", in
// the order they are found. Every part of the compiler that reads a source
// reports through it, so that every message has the same shape.
class Diagnostics {
 public:
  Diagnostics(std::string file, std::vector<std::string>& errors);
  void at(int line, const std::string& message);
  const std::string& file() const { return file_; }
  // True while nothing has been reported here.
  bool clean() const { return errors_.size() == before_; }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
  size_t before_;
};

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
  // Reads the row on line `line_no`; a row with a problem is reported and left out.
  void add_row(const std::string& text, int line_no, Diagnostics& diag);
};

// Walks a source line by line, the one way every type's compiler reads its
// source: comments and blank lines are skipped (a blank line ends a drawn
// board), the rows under a board's key go to the board, and every key line
// is handed out in turn. A line that is neither is an error naming the keys
// the source knows. The opening "type:" line was checked by the dispatcher
// that chose the compiler and is not handed out; a second one is an error.
class SourceReader {
 public:
  // `keys` lists the keys the source knows ("type, answer, picture, letters").
  SourceReader(const std::string& text, Diagnostics& diag, std::string keys, DrawnBoard* board = nullptr);
  // The next key line; false at the end of the source.
  bool next(KeyLine& out);
  // The number of the line last read (at the end, the source's last line).
  int line() const { return line_; }
  // The board's key was just read, with `value` after its colon: the rows
  // that follow are the board's. A second board, or a row on the key's own
  // line, is an error.
  void start_board(const std::string& value);
  // Reports a key line whose key the source does not know.
  void unknown(const KeyLine& l);

 private:
  std::vector<std::string> lines_;
  Diagnostics& diag_;
  DrawnBoard* board_;
  std::string keys_;
  size_t at_ = 0;
  int line_ = 0;
  int type_line_ = 0;
  bool in_board_ = false;
};

// "#rrggbb".
bool parse_colour(const std::string& s, lumo::Color& out);
// "🍎 #ffd6a5": one or a few emoji and the card's colour; a refusal says
// what is wrong in the author's terms.
lumo::Result<PictureSpec> parse_picture(const std::string& value);


// The "question:" and "hint:" lines that the sorting and ordering sources
// (and any source with a question and a hint) open with.
struct Prompt {
  std::string qus, hint;
  int qus_line = 0, hint_line = 0;
};
// Takes the line if it is one of the two (true), reporting what is wrong with it.
bool take_prompt_line(const KeyLine& l, Prompt& p, Diagnostics& diag);
// Reports the lines a source lacks.
void check_prompt(const Prompt& p, int last_line, Diagnostics& diag);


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
                                       std::set<std::string>& seen, Diagnostics& diag);

}  // namespace levelc
