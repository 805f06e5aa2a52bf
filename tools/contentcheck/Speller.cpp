/*
 * Cuts text into Arabic words and finds which words of a set hunspell does not accept. words_of
 * walks the text one UTF-8 character at a time and keeps runs of code points that in_word accepts.
 * unknown_words writes its set to a temporary file, one word a line, runs hunspell on it and adds
 * the lines it prints to the caller's set.
 */
#include "Speller.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/text/Utf16.h"

namespace contentcheck {

namespace {

// Takes 7, 5, 4 or 3 bits from the first byte and six from each later one: D8 A8 gives 0x18 << 6 |
// 0x28 = 0x628. `s` must hold `n` bytes from `i`.
char32_t decode(const std::string& s, size_t i, size_t n) {
  const auto b = static_cast<unsigned char>(s[i]);
  char32_t v = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return v;
}

// The Arabic comma, semicolon and question mark lie below 0x0621; the full stop, 0x06D4, lies
// among the letters and needs its own test.
bool in_word(char32_t c) {
  if (c < 0x0621 || c > 0x06FF) return false;
  if (c >= 0x0660 && c <= 0x066D) return false;  // digits and punctuation
  return c != 0x06D4;
}

}  // namespace

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  for (size_t i = 0; i < text.size();) {
    const size_t n = lumo::utf8_char_bytes(text, i);
    if (in_word(n > 1 ? decode(text, i, n) : char32_t(static_cast<unsigned char>(text[i])))) {
      word.append(text, i, n);
    } else if (!word.empty()) {
      out.push_back(std::move(word));
      word.clear();
    }
    i += n;
  }
  // A word that runs to the end of the text meets no separator to push it.
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

bool unknown_words(const std::set<std::string>& words, std::set<std::string>& unknown, std::string& error) {
  namespace fs = std::filesystem;
  std::string in_path = (fs::temp_directory_path() / "lumo_words_XXXXXX").string();
  // mkstemp fills in the X's in place, so in_path names the new file from here on.
  const int fd = mkstemp(in_path.data());
  if (fd < 0) {
    error = "cannot make a temporary file for the word list";
    return false;
  }
  close(fd);
  {
    std::ofstream list(in_path, std::ios::binary);
    for (const std::string& w : words) list << w << "\n";
  }
  // The command is fixed; the words reach hunspell only through the file.
  const std::string command = "hunspell -d ar -i utf-8 -l < '" + in_path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  if (pipe) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
  }
  // pclose waits for hunspell to end, so the file is removed only after it has been read.
  const int status = pipe ? pclose(pipe) : -1;
  fs::remove(in_path);
  if (status != 0) {
    error = "hunspell with its Arabic dictionary (Debian's hunspell and hunspell-ar) cannot be run: " + output;
    return false;
  }
  std::istringstream lines(output);
  for (std::string w; std::getline(lines, w);)
    if (!w.empty()) unknown.insert(w);
  return true;
}

}  // namespace contentcheck
