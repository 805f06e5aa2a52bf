#include "engine/text/Utf16.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* text;
  size_t units;
};

TEST(Utf16, CountsCodeUnits) {
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"باب", 3},           // two-byte letters are one unit each
      {"ك ت", 3},           // the space counts
      {"\xF0\x9F\x90\xB1", 2},  // 🐱 lies outside the basic plane
      {"أ\xF0\x9F\x8C\x99ب", 4},
      {"\xFF" "a", 2},      // a stray byte is one unit
      {"\xD8", 1},          // a cut sequence too
  };
  for (const Case& c : cases) EXPECT_EQ(lumo::utf16_length(c.text), c.units) << c.text;
}

TEST(Utf16, PrefixCutsOnCharacterBoundaries) {
  EXPECT_EQ(lumo::utf16_prefix("مكتبة", 2), "مك");
  EXPECT_EQ(lumo::utf16_prefix("مكتبة", 9), "مكتبة");
  EXPECT_EQ(lumo::utf16_prefix("مكتبة", 0), "");
  // Half of a two-unit emoji is never taken.
  EXPECT_EQ(lumo::utf16_prefix("a\xF0\x9F\x90\xB1", 2), "a");
  EXPECT_EQ(lumo::utf16_prefix("a\xF0\x9F\x90\xB1", 3), "a\xF0\x9F\x90\xB1");
}

}  // namespace
