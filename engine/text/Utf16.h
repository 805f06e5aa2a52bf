#pragma once
// Lengths the game's rules count (word widths, hidden answers, half answers,
// typed codes) are counted in UTF-16 code units, as a phone's text fields
// count them: a letter of the basic plane is one unit, an emoji outside it
// two. Texts are kept as UTF-8; these helpers are the one place that counts.
#include <cstddef>
#include <string>
#include <string_view>

namespace lumo {

// UTF-16 code units of a UTF-8 text. A byte that does not start a valid
// sequence counts as one unit (it would show as one replacement character).
size_t utf16_length(std::string_view utf8);

// The longest start of the text that is at most `units` code units long,
// cut on a character boundary (a character of two units is never split).
std::string utf16_prefix(std::string_view utf8, size_t units);

// The byte length of the UTF-8 sequence that starts at utf8[i] (1 for a
// byte that does not start a valid sequence).
size_t utf8_char_bytes(std::string_view utf8, size_t i);

}  // namespace lumo
