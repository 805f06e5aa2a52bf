#include "SourceText.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

#include "game/steps/Chars.h"

namespace levelc {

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
  static const std::map<char32_t, const char*> look_alikes = {
      {0x06CC, "ي or ى"}, {0x06A9, "ك"}, {0x06C1, "ه"}, {0x06BE, "ه"}, {0x06D5, "ه or ة"},
      {0x0671, "ا"},      {0x0672, "أ"}, {0x0673, "إ"}};
  auto it = look_alikes.find(v);
  if (it != look_alikes.end())
    return "'" + cp.text + "' (" + hex_of(v) + ") is not in the game's alphabet; did you mean " + it->second + "?";
  return "'" + cp.text + "' (" + hex_of(v) + ") is not in the game's alphabet";
}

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

bool parse_picture(const std::string& value, PictureSpec& p, std::string& problem) {
  const auto space = value.find_last_of(" \t");
  if (space == std::string::npos || !parse_colour(trim(value.substr(space + 1)), p.background)) {
    problem = "a picture is its emoji and a colour: 'picture: 🍎 #ffd6a5'";
    return false;
  }
  p.emoji = trim(value.substr(0, space));
  bool emoji_valid = true;
  for (const auto& cp : code_points(p.emoji, emoji_valid))
    if (cp.value < 0x2000 && cp.value != ' ') {
      emoji_valid = false;
      break;
    }
  if (!emoji_valid || p.emoji.empty()) {
    problem = "a picture is drawn from emoji only, not '" + p.emoji + "'";
    return false;
  }
  return true;
}

}  // namespace levelc
