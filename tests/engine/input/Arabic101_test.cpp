// The Arabic (101) layout by key place: each row of the keyboard as an
// Arabic keyboard prints it, capitals as their small letter, and the keys
// that carry no letter there.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Arabic101.h"

using namespace lumo;

TEST(Arabic101Test, EachKeyTypesTheLetterAnArabicKeyboardShowsOnIt) {
  const std::pair<std::string, std::string> rows[] = {
      {"`qwertyuiop[]", "ذضصثقفغعهخحجد"},
      {"asdfghjkl;'", "شسيبلاتنمكط"},
      {"zxcvnm,./", "ئءؤرىةوزظ"},
  };
  for (const auto& [keys, letters] : rows) {
    std::string typed;
    for (char k : keys) typed += std::string(arabic_101(k));
    EXPECT_EQ(typed, letters) << keys;
  }
  EXPECT_EQ(arabic_101('b'), "لا") << "lam-alef: two letters on one key";
  EXPECT_EQ(arabic_101('F'), "ب");
  for (char none : {'1', '0', ' ', '-', '=', '\\', '\0'}) EXPECT_TRUE(arabic_101(none).empty()) << int(none);
}
