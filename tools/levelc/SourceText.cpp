#include "SourceText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/text/Utf16.h"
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

namespace levelc {

std::vector<KeyLine> key_lines(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
  std::vector<KeyLine> out;
  std::istringstream in(text);
  std::string raw;
  for (int n = 1; std::getline(in, raw); ++n) {
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const auto colon = line.find(':');
    const std::string key = colon == std::string::npos ? "" : trim(line.substr(0, colon));
    const bool is_key = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
      return std::islower(static_cast<unsigned char>(c)) != 0;
    });
    if (!is_key) {
      errors.push_back(file + ":" + std::to_string(n) + ": expected 'key: value'");
      continue;
    }
    const std::string value = trim(line.substr(colon + 1));
    if (!valid_utf8(value)) {
      errors.push_back(file + ":" + std::to_string(n) + ": the text is not valid UTF-8");
      continue;
    }
    out.push_back({n, key, value});
  }
  return out;
}

}  // namespace levelc

namespace levelc {

bool take_prompt_line(const KeyLine& l, const std::string& type, Prompt& p, const Fail& fail) {
  if (l.key == "type") {
    if (l.value != type)
      fail(l.line, "this compiler reads " + type + " sources ('type: " + type + "'), not '" + l.value + "'");
    p.saw_type = true;
    return true;
  }
  if (l.key != "question" && l.key != "hint") return false;
  int& at = l.key == "question" ? p.qus_line : p.hint_line;
  if (at) fail(l.line, "a second '" + l.key + ":'; the first one is at line " + std::to_string(at));
  if (l.value.empty()) fail(l.line, "the " + l.key + " is empty");
  at = l.line;
  (l.key == "question" ? p.qus : p.hint) = l.value;
  return true;
}

void check_prompt(const Prompt& p, const std::string& type, int last_line, const Fail& fail) {
  if (!p.saw_type) fail(1, "the source must say 'type: " + type + "'");
  if (!p.qus_line) fail(last_line, "the source has no 'question:'");
  if (!p.hint_line) fail(last_line, "the source has no 'hint:'");
}

}  // namespace levelc

namespace levelc {

std::optional<ItemLine> take_item_line(const KeyLine& l, size_t word_units, int card_width, int card_height,
                                       std::set<std::string>& seen, const Fail& fail) {
  ItemLine item;
  item.is_word = l.key == "word";
  std::string look;
  if (item.is_word) {
    if (l.value.empty())
      fail(l.line, "the word is empty");
    else if (lumo::utf16_length(l.value) > word_units)
      fail(l.line, "'" + l.value + "' is too long for an item card (at most " + std::to_string(word_units) +
                       " characters)");
    item.word = look = l.value;
  } else {
    std::string problem;
    if (!parse_picture(l.value, item.picture, problem)) {
      fail(l.line, problem);
      return std::nullopt;
    }
    item.picture.width = card_width;
    item.picture.height = card_height;
    look = item.picture.emoji;
  }
  if (!look.empty() && !seen.insert(look).second) fail(l.line, "'" + look + "' is already an item of this level");
  return item;
}

}  // namespace levelc
