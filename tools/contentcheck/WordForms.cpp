#include "WordForms.h"

#include <string_view>

#include "engine/text/Utf16.h"
#include "Utf32.h"

namespace contentcheck {

namespace {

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

std::set<std::string> plain_spellings(const std::string& word) {
  std::set<std::string> out = careful_spellings(word);
  const std::u32string whole = decode(word);
  const std::u32string w = strip_article(whole);
  const std::u32string article = whole.substr(0, whole.size() - w.size());
  if (w.size() >= 2 && (w[0] == U'أ' || w[0] == U'إ')) out.insert(encode(article + U'ا' + w.substr(1)));
  if (whole.size() >= 2 && whole.back() == U'ة') out.insert(encode(whole.substr(0, whole.size() - 1) + U'ه'));
  return out;
}

namespace {

bool is_hamza_alef(char32_t c) { return c == U'أ' || c == U'إ'; }
bool is_long_vowel(char32_t c) { return c == U'ا' || c == U'و' || c == U'ي'; }

// The eighth form's ت after the first root letter, as it is written: ط after
// ص ض ط ظ (اصطدام), د after د ذ ز (ازدحام).
bool eighth_form_teh(char32_t first, char32_t teh) {
  if (teh == U'ت') return true;
  if (teh == U'ط') return std::u32string_view(U"صضطظ").find(first) != std::u32string_view::npos;
  if (teh == U'د') return std::u32string_view(U"دذز").find(first) != std::u32string_view::npos;
  return false;
}

// A verbal noun of the seventh to tenth forms, written with a bare alef:
// انفعال, افتعال, افعلال (doubled last letter), استفعال, and the eighth form
// of a root starting with و, whose ت doubles (اتصال).
bool verbal_noun_shape(const std::u32string& c) {
  const size_t n = c.size();
  if (n == 6 && c[4] == U'ا' && (c[1] == U'ن' || eighth_form_teh(c[1], c[2]) || c[3] == c[5])) return true;
  if (n == 5 && c[1] == U'ت' && c[3] == U'ا') return true;
  return n >= 6 && starts_with(c, U"است") && c[n - 2] == U'ا';
}

// A past or imperative of those forms: انفعل, افتعل (اختار), افتعل with its
// last letter doubled (اختر, اشتد), استفعل.
bool verb_shape(const std::u32string& c) {
  const size_t n = c.size();
  if (n == 5 && c[1] == U'ن' && !is_long_vowel(c[2]) && !is_long_vowel(c[3]) && !is_long_vowel(c[4])) return true;
  if ((n == 4 || n == 5) && eighth_form_teh(c[1], c[2])) return true;
  return n >= 5 && starts_with(c, U"است");
}

// The nouns whose first alef is a hamzat wasl, with their dual forms (not
// the duals' construct forms, اسما and ابنا, which a pronoun's ك would
// make of أسماك, أبناك).
bool wasl_noun(const std::u32string& c) {
  static const std::u32string_view kNouns[] = {
      U"اسم",   U"اسمان",  U"اسمين",  U"ابن",  U"ابنان", U"ابنين", U"ابنة",    U"ابنتان",  U"ابنتين",
      U"ابنم",  U"اثنان",  U"اثنين",  U"اثنا", U"اثنتان", U"اثنتين", U"اثنتا",  U"امرأة",   U"امرؤ",
      U"امرئ",  U"امرأ",   U"امرأتان", U"امرأتين", U"است"};
  for (std::u32string_view k : kNouns)
    if (c == k) return true;
  return false;
}

// The word without a pronoun at its end (a teh before it is the teh marbuta
// the pronoun opened: ابنته is ابنة), and without a plural, dual or nisba
// ending: the stems a shape is looked for in.
std::set<std::u32string> stems(const std::u32string& w) {
  std::set<std::u32string> out{w};
  static const std::u32string_view kPronouns[] = {U"هما", U"كما", U"هم", U"هن", U"ها", U"كم", U"كن", U"نا", U"ه", U"ك"};
  for (std::u32string_view p : kPronouns)
    if (ends_with(w, p) && w.size() >= p.size() + 3) {
      std::u32string s = w.substr(0, w.size() - p.size());
      if (s.back() == U'ت') s.back() = U'ة';
      out.insert(s);
      break;
    }
  static const std::u32string_view kEndings[] = {U"يات", U"ية", U"ات", U"ون", U"ين", U"ان", U"ة", U"ي"};
  for (const std::u32string& s : std::set<std::u32string>(out))
    for (std::u32string_view e : kEndings)
      if (ends_with(s, e) && s.size() >= e.size() + 4) {
        out.insert(s.substr(0, s.size() - e.size()));
        break;
      }
  return out;
}

}  // namespace

std::string wasl_spelling(const std::string& word) {
  const std::u32string whole = decode(word);
  // A conjunction or preposition joined before the word: وإبنه, لإستخدام.
  size_t at = whole.size() >= 4 && std::u32string_view(U"وفبكل").find(whole[0]) != std::u32string_view::npos &&
                      is_hamza_alef(whole[1])
                  ? 1
                  : 0;
  // The article's own alef, written with a hamza: ألبيت. Not ألوان, ألعاب
  // (أفعال of roots starting with ل) nor ألم, ألف, أليس.
  // The article is said with a, so a careless hand gives it أ (إلكتروني
  // is a loan word); and not ألسنة, ألبسة (أفعلة of the same roots).
  const size_t rest = whole.size() - at - 2;
  if (rest >= 3 && whole[at] == U'أ' && whole[at + 1] == U'ل' && whole[at + 3] != U'ا' && whole[at + 2] != U'ي' &&
      !(rest == 3 && whole.back() == U'ة')) {
    std::u32string bare = whole;
    bare[at] = U'ا';
    return encode(bare);
  }
  const std::u32string w = strip_article(whole.substr(at));
  at = whole.size() - w.size();
  if (w.size() < 3 || !is_hamza_alef(w[0])) return {};
  std::u32string bare = w;
  bare[0] = U'ا';
  for (const std::u32string& c : stems(bare))
    if (wasl_noun(c) || verbal_noun_shape(c) || (w[0] == U'إ' && verb_shape(c))) return encode(whole.substr(0, at) + bare);
  return {};
}

}  // namespace contentcheck
