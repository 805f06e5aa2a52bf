/*
 * Pins the letter table to its exact order, since levels store letters as indexes into it: a moved
 * entry would change the words of existing levels without any error.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/puzzles/Chars.h"

using game::Chars;

namespace {

// UTF-8 of one code point in the Arabic block (two bytes).
std::string utf8(char32_t cp) {
  // Two bytes reach only up to 0x7FF, enough for this block: 0x0627 gives 0xC0 | 0x18 = 0xD8, then
  // 0x80 | 0x27 = 0xA7.
  return {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
}

TEST(CharsTest, TheLevelFormatOrderCodePointByCodePoint) {
  const char32_t expected[Chars::count] = {
      0x0627, 0x0623, 0x0625, 0x0622, 0x0649, 0x0626, 0x0621, 0x0630, 0x062F, 0x062C, 0x062D, 0x062E,
      0x0647, 0x0639, 0x063A, 0x0641, 0x0642, 0x062B, 0x0635, 0x0636, 0x0637, 0x0643, 0x0645, 0x0646,
      0x062A, 0x0644, 0x0628, 0x064A, 0x0633, 0x0634, 0x0638, 0x0632, 0x0648, 0x0629, 0x0631, 0x0624};
  ASSERT_EQ(Chars::arr.size(), 36u);
  for (int i = 0; i < Chars::count; ++i) EXPECT_EQ(Chars::arr[size_t(i)], utf8(expected[i])) << "letter id " << i;
}

TEST(CharsTest, LookAlikeLettersKeepTheirOwnIds) {
  EXPECT_EQ(Chars::arr[0], "ا");
  EXPECT_EQ(Chars::arr[35], "ؤ");
  EXPECT_EQ(Chars::arr[12], "ه");
  EXPECT_EQ(Chars::arr[33], "ة");
  EXPECT_NE(Chars::arr[12], Chars::arr[33]);
  EXPECT_EQ(Chars::arr[4], "ى");
  EXPECT_EQ(Chars::arr[27], "ي");
  // Compares each pair once, so a duplicate anywhere is reported with both ids.
  for (size_t i = 0; i < Chars::arr.size(); ++i)
    for (size_t j = i + 1; j < Chars::arr.size(); ++j) EXPECT_NE(Chars::arr[i], Chars::arr[j]) << i << " " << j;
}

}  // namespace
