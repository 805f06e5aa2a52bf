#pragma once
// Debian's hunspell-ar: its word list, one stem a line with its affix flags
// after a slash. The stems, not every form the affixes make: with the
// prefixes and suffixes almost any three letters are a word, and a list the
// editor cannot read through protects no player. Read by the content check
// and by levelc, which chooses the scattered letters' boards that trace few
// of them.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace contentcheck {

inline const std::filesystem::path kDictionary = "/usr/share/hunspell/ar.dic";

// Adds the word list's Arabic stems to `words`; false, with `error` set, when it cannot be read.
inline bool read_dictionary_stems(std::set<std::string>& words, std::string& error) {
  std::ifstream dic(kDictionary, std::ios::binary);
  if (!dic) {
    error = kDictionary.string() + ": the Arabic dictionary's word list (Debian's hunspell-ar) cannot be read";
    return false;
  }
  for (std::string l; std::getline(dic, l);) {
    const std::string w = l.substr(0, l.find('/'));
    if (!w.empty() && static_cast<unsigned char>(w[0]) >= 0x80) words.insert(w.substr(0, w.find_last_not_of(" \t\r") + 1));
  }
  return true;
}

}  // namespace contentcheck
