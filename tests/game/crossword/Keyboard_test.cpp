// Playing the crossword from a desktop keyboard: typed Arabic letters press
// the stand, Backspace takes a letter back, the arrows move between
// questions, Enter answers a dialog, and nothing reaches the board while a
// dialog is open.
#include <gtest/gtest.h>

#include "CrosswordFixture.h"

using namespace lumo;
using namespace lumo::test;

namespace {

class KeyboardTest : public CrosswordFixture {};

TEST_F(KeyboardTest, ATypedArabicLetterFillsTheSelectedSquare) {
  play(kCross);
  tap_square(3);  // "باب": cells 0, 3, 6
  ASSERT_EQ(m().nowQus, 0);
  ASSERT_EQ(m().nowSquareSelected, 0);
  run("type ب");
  EXPECT_EQ(text_of(0), "ب");
  EXPECT_TRUE(btn(sq(0).link_btn_id).isBtnClicked);
  // The second ب goes to another free button that shows it.
  run("type ا\ntype ب");
  EXPECT_TRUE(sq(0).isSquareSolve && sq(3).isSquareSolve && sq(6).isSquareSolve) << "typed to the end";
}

TEST_F(KeyboardTest, BackspaceTakesTheLastLetterBackAndTheArrowsMoveOn) {
  play(kCross);
  tap_square(3);
  run("type با");
  ASSERT_EQ(text_of(3), "ا");
  const int slot = sq(3).link_btn_id;
  run("key erase");
  EXPECT_EQ(text_of(3), "");
  EXPECT_EQ(text_of(0), "ب");
  EXPECT_FALSE(btn(slot).isBtnClicked) << "its button is free again";
  EXPECT_EQ(m().nowSquareSelected, 3);
  // A letter that no button of the stand shows changes nothing.
  int absent = 0;
  for (bool on_stand = true; on_stand; ++absent) {
    on_stand = false;
    for (int k = 0; k < 10; ++k) on_stand |= btn(k).charNum == absent;
    if (!on_stand) break;
  }
  run("type " + game::Chars::arr[size_t(absent)]);
  EXPECT_EQ(text_of(3), "");

  run("key down");
  EXPECT_EQ(m().nowQus, 1) << "the next question";
  run("key right");
  EXPECT_EQ(m().nowQus, 0) << "and back (right is backwards, as Arabic reads)";
  run("key left");
  EXPECT_EQ(m().nowQus, 1);
}

TEST_F(KeyboardTest, AnOpenDialogTakesTheKeysAndEnterPressesItsMainButton) {
  play(kCross);
  tap_square(3);
  run("key back\nexpect active Manger_base/panel_Qut true\ntype ب\nkey tab");
  EXPECT_EQ(text_of(0), "") << "a letter typed under the dialog";
  EXPECT_EQ(m().nowQus, 0);
  // Enter takes the quit panel's default, which keeps the player on the step.
  run("key enter\nframes 2\nexpect scene Game1\nexpect active Manger_base/panel_Qut false");
}

}  // namespace
