#include "BrokenPlurals.h"

#include <optional>
#include <string_view>
#include <vector>

#include "Utf32.h"

namespace contentcheck {

namespace {

bool is_hamza(char32_t c) { return c == U'ء' || c == U'أ' || c == U'إ' || c == U'ؤ' || c == U'ئ'; }

std::u32string blind(const std::u32string& w) {
  std::u32string out;
  for (char32_t c : w) {
    if (c == U'آ') {
      out += U"ءا";
    } else {
      out.push_back(is_hamza(c) ? U'ء' : c);
    }
  }
  return out;
}

// A pattern: its root letters are the digits 1 to 4, every other letter
// stands as written. A hollow singular (باب) has lost its middle root
// letter to the alef: its plurals are made with و and with ي there.
struct Pair {
  std::u32string_view singular;
  std::vector<std::u32string_view> plurals;
  bool hollow = false;
};

const std::vector<Pair>& pairs() {
  static const std::vector<Pair> kPairs = {
      {U"123", {U"أ12ا3", U"12و3", U"12ا3", U"أ123"}},                       // قلم أقلام، بيت بيوت، بحر بحار، شهر أشهر
      {U"1ا3", {U"أ12ا3", U"1ي3ان"}, true},                                  // باب أبواب، جار جيران
      {U"12ا3", {U"أ123ة", U"123", U"12ي3", U"123ان"}},                       // جناح أجنحة، كتاب كتب، حمار حمير، غراب غربان
      {U"12ي3", {U"12ا3", U"أ123ة", U"123اء", U"أ123اء", U"123ى", U"123ان"}},  // كبير كبار، رغيف أرغفة، أمير أمراء، صديق أصدقاء، مريض مرضى، قميص قمصان
      {U"12و3", {U"123", U"أ123ة"}},                                          // رسول رسل، عمود أعمدة
      {U"1ا23", {U"1وا23", U"123اء", U"123ة"}},                               // شارع شوارع، شاعر شعراء، طالب طلبة
      {U"1ا23ة", {U"1وا23"}},                                                 // قاعدة قواعد
      {U"123ة", {U"12ا3", U"أ12ا3", U"12و3"}},                                // رقبة رقاب، شوكة أشواك، نجمة نجوم (غرفة غرف is its plain form)
      {U"12ي3ة", {U"12ائ3", U"123"}},                                         // حديقة حدائق، مدينة مدن
      {U"12ا3ة", {U"12ائ3"}},                                                 // رسالة رسائل
      {U"1234", {U"12ا34"}},                                                  // مكتب مكاتب، عقرب عقارب، أرنب أرانب
      {U"م123ة", {U"م1ا23"}},                                                 // مدرسة مدارس
      {U"م12ا3", {U"م1ا2ي3"}},                                                // مفتاح مفاتيح
      {U"م12و3", {U"م1ا2ي3"}},                                                // مشروع مشاريع
      {U"م12ي3", {U"م1ا2ي3"}},                                                // منديل مناديل
      {U"123و4", {U"12ا3ي4"}},                                                // عصفور عصافير
      {U"123ي4", {U"12ا3ي4"}},                                                // قنديل قناديل
      {U"1ا2و3", {U"1وا2ي3"}},                                                // صاروخ صواريخ
      {U"أ12و3ة", {U"أ1ا2ي3"}},                                               // أسطورة أساطير
      {U"12اء", {U"أ12ية"}},                                                  // دواء أدوية
      {U"12ي", {U"أ12ياء"}},                                                  // نبي أنبياء
  };
  return kPairs;
}

// The root letters `word` fills `pattern` with; none when it does not fit.
// A root letter is an Arabic letter, never an alef, a teh marbuta or an alef
// maksura (nor the space of an item of two words).
std::optional<std::u32string> root_of(std::u32string_view pattern, const std::u32string& word) {
  if (pattern.size() != word.size()) return std::nullopt;
  std::u32string root(4, U'\0');
  for (size_t k = 0; k < word.size(); ++k) {
    const char32_t p = pattern[k];
    if (p >= U'1' && p <= U'4') {
      const char32_t c = word[k];
      if (c < U'ء' || c > U'ي' || c == U'ا' || c == U'ة' || c == U'ى' || c == U'آ') return std::nullopt;
      root[p - U'1'] = c;
    } else if (p != word[k]) {
      return std::nullopt;
    }
  }
  return root;
}

std::u32string fill(std::u32string_view pattern, const std::u32string& root) {
  std::u32string out;
  for (char32_t p : pattern) out.push_back(p >= U'1' && p <= U'4' ? root[p - U'1'] : p);
  // A hamza root letter after the plural's أ joins it: أأثار is آثار.
  if (out.size() >= 2 && out[0] == U'أ' && is_hamza(out[1])) out.replace(0, 2, U"آ");
  return out;
}

}  // namespace

std::string hamza_blind(const std::string& word) { return encode(blind(decode(word))); }

std::set<std::string> broken_plurals(const std::string& singular) {
  const std::u32string w = decode(singular);
  std::set<std::string> out;
  for (const Pair& pair : pairs()) {
    auto root = root_of(pair.singular, w);
    if (!root) continue;
    std::vector<std::u32string> roots{*root};
    if (pair.hollow) {
      // باب: the alef stands where the pattern keeps no digit 2.
      roots = {std::u32string{(*root)[0], U'و', (*root)[2], U'\0'}, std::u32string{(*root)[0], U'ي', (*root)[2], U'\0'}};
    }
    for (const std::u32string& r : roots)
      for (std::u32string_view plural : pair.plurals) out.insert(encode(blind(fill(plural, r))));
  }
  return out;
}

}  // namespace contentcheck
