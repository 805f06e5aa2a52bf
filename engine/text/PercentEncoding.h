#pragma once
// Percent-encoding for addresses: file: URIs for SQLite, web links for the
// desktop's opener.
#include <string>
#include <string_view>

namespace lumo {

// Every byte of text except ASCII letters, digits and the characters in
// `keep` written as %XX (upper-case hex).
std::string percent_encode(std::string_view text, std::string_view keep);

}  // namespace lumo
