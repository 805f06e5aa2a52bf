#pragma once
// Spelling through Debian's Arabic hunspell dictionary, run once over every
// word the game shows.
#include <set>
#include <string>
#include <vector>

namespace contentcheck {

// The words of a text: runs of Arabic letters and their marks; digits,
// punctuation, spaces and anything else separate them.
std::vector<std::string> words_of(const std::string& text);

// The words of `words` that the dictionary does not know. False, with
// `error` set, when hunspell or its Arabic dictionary cannot be run.
bool unknown_words(const std::set<std::string>& words, std::set<std::string>& unknown, std::string& error);

}  // namespace contentcheck
