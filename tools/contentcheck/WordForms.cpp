#include "WordForms.h"

#include <string_view>

#include "engine/text/Utf16.h"

namespace contentcheck {

namespace {

std::u32string decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t v = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(v);
    i += n;
  }
  return out;
}

std::string encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool starts_with(const std::u32string& w, std::u32string_view p) { return w.size() >= p.size() && w.compare(0, p.size(), p) == 0; }
bool ends_with(const std::u32string& w, std::u32string_view p) {
  return w.size() >= p.size() && w.compare(w.size() - p.size(), p.size(), p) == 0;
}

std::u32string strip_article(const std::u32string& w) {
  // Longest first, so that "وال" is not read as "و" and then "ال".
  static const std::u32string_view kArticles[] = {U"وبال", U"وكال", U"ولل", U"وال", U"فال", U"بال", U"كال", U"لل", U"ال"};
  for (std::u32string_view a : kArticles)
    if (starts_with(w, a) && w.size() >= a.size() + 2) return w.substr(a.size());
  return w;
}

// Plural, dual and feminine endings, longest first.
constexpr std::u32string_view kEndings[] = {U"تان", U"ات", U"ون", U"ين", U"ان", U"ة"};

}  // namespace

std::string without_article(const std::string& word) { return encode(strip_article(decode(word))); }

std::set<std::string> forms_of(const std::string& word) {
  const std::u32string w = strip_article(decode(word));
  std::set<std::string> out{encode(w)};
  for (std::u32string_view e : kEndings)
    if (ends_with(w, e) && w.size() >= e.size() + 3) out.insert(encode(w.substr(0, w.size() - e.size())));
  return out;
}

std::string root_letters(const std::string& word) {
  std::u32string w = strip_article(decode(word));
  static const std::u32string_view kPronouns[] = {U"هم", U"ها", U"نا", U"ه"};
  for (std::u32string_view p : kPronouns)
    if (ends_with(w, p) && w.size() >= p.size() + 3) {
      w.resize(w.size() - p.size());
      break;
    }
  for (std::u32string_view e : kEndings)
    if (ends_with(w, e) && w.size() >= e.size() + 3) {
      w.resize(w.size() - e.size());
      break;
    }
  if (w.size() >= 4 && std::u32string_view(U"يتنأم").find(w[0]) != std::u32string_view::npos) w.erase(0, 1);
  std::u32string root;
  for (char32_t c : w)
    if (std::u32string_view(U"اويىآ").find(c) == std::u32string_view::npos) root.push_back(c);
  return root.size() >= 3 ? encode(root) : std::string();
}

std::set<std::string> careful_spellings(const std::string& word) {
  const std::u32string whole = decode(word);
  const std::u32string w = strip_article(whole);
  const std::u32string article = whole.substr(0, whole.size() - w.size());
  std::set<std::string> out;
  if (w.size() < 2) return out;
  if (w[0] == U'ا')
    for (char32_t seat : {U'أ', U'إ'}) out.insert(encode(article + seat + w.substr(1)));
  const std::u32string stem = whole.substr(0, whole.size() - 1);
  switch (whole.back()) {
    case U'ه': out.insert(encode(stem + U'ة')); break;
    case U'ي': out.insert(encode(stem + U'ى')); break;
    case U'ى': out.insert(encode(stem + U'ي')); break;
    default: break;
  }
  return out;
}

std::vector<std::string> letters_of(const std::string& word) {
  std::vector<std::string> out;
  for (size_t i = 0; i < word.size();) {
    const size_t n = lumo::utf8_char_bytes(word, i);
    out.push_back(word.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace contentcheck
