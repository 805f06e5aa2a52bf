#pragma once
// What every level source is made of, whatever its type: trimmed lines,
// words, UTF-8 letters of the game's alphabet, colours and pictures. Each
// type's compiler reads its own keys with these, so that an author gets the
// same messages for the same mistake in every kind of source.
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

std::string hex_of(char32_t v);
// The letter id (0..35) of one code point's text; -1 for anything else.
int letter_id(const std::string& cp);
// Why a character is not a letter of the game, in the author's terms.
std::string not_a_letter(const CodePoint& cp);

// "#rrggbb".
bool parse_colour(const std::string& s, lumo::Color& out);
// "🍎 #ffd6a5": one or a few emoji and the card's colour. False with
// `problem` set, in the author's terms.
bool parse_picture(const std::string& value, PictureSpec& out, std::string& problem);

}  // namespace levelc
