/*
 * Finds a US key by linear search in a fixed table; the views returned point at string literals,
 * so they stay valid after the call.
 */
#include "engine/input/Arabic101.h"

#include <utility>

namespace lumo {

std::string_view arabic_101(char us_key) {
  static constexpr std::pair<char, std::string_view> kKeys[] = {
      {'`', "ذ"}, {'q', "ض"}, {'w', "ص"}, {'e', "ث"}, {'r', "ق"}, {'t', "ف"}, {'y', "غ"}, {'u', "ع"},
      {'i', "ه"}, {'o', "خ"}, {'p', "ح"}, {'[', "ج"}, {']', "د"}, {'a', "ش"}, {'s', "س"}, {'d', "ي"},
      {'f', "ب"}, {'g', "ل"}, {'h', "ا"}, {'j', "ت"}, {'k', "ن"}, {'l', "م"}, {';', "ك"}, {'\'', "ط"},
      {'z', "ئ"}, {'x', "ء"}, {'c', "ؤ"}, {'v', "ر"}, {'b', "لا"}, {'n', "ى"}, {'m', "ة"}, {',', "و"},
      {'.', "ز"}, {'/', "ظ"},
  };
  // Capitals find the same entry: 'Q' is looked up as 'q' and gives ض.
  if (us_key >= 'A' && us_key <= 'Z') us_key = char(us_key - 'A' + 'a');
  for (const auto& [key, letter] : kKeys)
    if (key == us_key) return letter;
  return {};
}

}  // namespace lumo
