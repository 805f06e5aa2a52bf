// Playing the four pictures through its scene: typing into the row,
// taking letters back, judging the full word and winning.
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "FourPicturesFixture.h"

using namespace lumo;
using game::Chars;
using game::Manger4;

namespace {

class PlayTest : public test::FourPicturesFixture {};

TEST_F(PlayTest, LettersGoToTheFirstEmptySquareAndComeBackToTheirButtons) {
  play(test::kDoor);
  ASSERT_EQ(m().squares.size(), 3u);
  EXPECT_EQ(word(), "___");
  EXPECT_EQ(btn(7).text->text, "ر");
  EXPECT_EQ(btn(7).num_char, test::kReh);

  tap_btn(0);  // ب
  tap_btn(2);  // ا
  EXPECT_EQ(word(), "با_");
  EXPECT_EQ(sq(0).id_btn_link, 0);
  EXPECT_EQ(btn(0).id_square_link, 0);
  EXPECT_EQ(btn(0).background->color, base().select2);
  EXPECT_EQ(last_cue(), "sounds/click_btn");

  // Taking back by the square frees its button; the next letter fills the hole first.
  tap_square(0);
  EXPECT_EQ(word(), "_ا_");
  EXPECT_EQ(sq(0).num_char, -1);
  EXPECT_EQ(sq(0).id_btn_link, -1);
  EXPECT_TRUE(btn(0).free());
  EXPECT_EQ(btn(0).background->color, Color::white());
  EXPECT_EQ(last_cue(), "sounds/click_square");
  tap_btn(4);  // the other ب
  EXPECT_EQ(word(), "با_");
  EXPECT_EQ(sq(0).id_btn_link, 4);

  // Taking back by the used button empties its square.
  tap_btn(2);
  EXPECT_EQ(word(), "ب__");
  EXPECT_TRUE(btn(2).free());
  EXPECT_EQ(btn(2).background->color, Color::white());

  // An empty square ignores a tap and plays nothing.
  const size_t before = cues().size();
  tap_square(2);
  EXPECT_EQ(cues().size(), before);
  EXPECT_EQ(word(), "ب__");
  EXPECT_FALSE(m().isWon);
}

TEST_F(PlayTest, AFullWrongWordTurnsRedUntilALetterIsTakenBack) {
  play(test::kDoor);
  const Color fresh = color_of(0);
  tap_btn(0);
  EXPECT_EQ(color_of(0), fresh) << "a typed letter leaves its square's colour";
  tap_btn(2);
  tap_btn(7);  // ر: "بار" is not the word
  for (int i = 0; i < 3; ++i) EXPECT_EQ(color_of(i), base().red) << i;
  EXPECT_EQ(word(), "بار") << "the typed letters stay";
  EXPECT_EQ(last_cue(), "sounds/false_effect");
  EXPECT_FALSE(m().isWon);

  // With every square full, a free button plays its cue and changes nothing.
  const size_t before = cues().size();
  tap_btn(4);
  EXPECT_EQ(cues().size(), before + 1);
  EXPECT_TRUE(btn(4).free());
  EXPECT_EQ(word(), "بار");

  // A take-back turns every open square dark again; a revealed one stays green.
  tap_help();  // reveals square 0, which held the right ب
  ASSERT_TRUE(sq(0).isCharShown);
  tap_btn(7);
  EXPECT_EQ(word(), "با_");
  EXPECT_EQ(color_of(0), base().green);
  EXPECT_EQ(color_of(1), base().black);
  EXPECT_EQ(color_of(2), base().black);

  tap_btn(4);
  EXPECT_TRUE(m().isWon);
}

TEST_F(PlayTest, TheRightWordWinsAndTheBoardTakesNoMoreInput) {
  play(test::kDoor, 4, 4);
  tap_btn(0);
  tap_btn(2);
  tap_btn(4);
  EXPECT_TRUE(m().isWon);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(color_of(i), base().green) << i;
    EXPECT_TRUE(sq(i).isCharShown) << i;
  }
  EXPECT_FALSE(shown(m().parent_btns));
  EXPECT_TRUE(shown(base().won_panel));
  EXPECT_EQ(store().get_int("step", 0), 5);
  EXPECT_EQ(last_cue(), "sounds/true_effect");

  // Nothing reaches the solved board: not a square, not a button pressed by
  // another route, not a help (and no coin is taken for one).
  const size_t before = cues().size();
  sq(1).click(true);
  btn(2).tap();
  m().useCoins();
  m().useVideo();
  m().showChar();
  EXPECT_EQ(cues().size(), before);
  EXPECT_EQ(word(), "باب");
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(btn(2).id_square_link, 1);

  run("tap Manger_base/won_panel/Card/Next\nframes 2\nexpect scene Map");
  EXPECT_FALSE(store().has("square0")) << "nothing is saved for a step the win closed";
}

TEST_F(PlayTest, TheLastStepWonLeavesNoSolvedWordBehind) {
  // The frontier stays on the last step; saving the solved word when the
  // scene goes would show it already revealed the next time it is played.
  store().set_int("coins", 100);
  play(test::kDoor, 100, 100);
  tap_help();  // square 0, saved at once
  ASSERT_EQ(store().get_int("square0", 0), 1);
  tap_btn(2);
  tap_btn(4);
  run("frames 2\nexpect scene finsh");
  EXPECT_EQ(store().get_int("step", 0), 100);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(store().has("square" + std::to_string(i))) << i;
  play(test::kDoor, 100, 100);
  EXPECT_EQ(word(), "___");
}

TEST_F(PlayTest, SquaresTakeTheirSideFromTheAnswerLengthAndTheFirstLetterIsAtTheRight) {
  const std::pair<int, float> sides[] = {{1, 50}, {2, 70}, {4, 70}, {5, 60}, {6, 55}, {7, 50},
                                         {8, 45}, {9, 40}, {10, 35}, {11, 30}, {12, 30}};
  for (auto [n, side] : sides) {
    SCOPED_TRACE(n);
    // n letters, all shown on the twelve buttons.
    std::string ans, btns;
    for (int i = 0; i < 12; ++i) {
      if (i < n) ans += (i ? ", " : "") + std::to_string(i);
      btns += (i ? ", " : "") + std::to_string(i);
    }
    play("{\"ans\": [" + ans + "], \"btns\": [" + btns + "]}");
    ASSERT_EQ(int(m().squares.size()), n);
    EXPECT_EQ(sq(0).node().rect.size, (Vec2{side, side}));
    run("frames 1");
    if (n > 1) {
      EXPECT_GT(sq(0).node().world_rect().x, sq(1).node().world_rect().x) << "the first letter stands at the right end";
    }
    const WorldRect last = sq(n - 1).node().world_rect();
    EXPECT_GE(last.x, -207.f) << "the row fits the frame";
    EXPECT_LE(sq(0).node().world_rect().x + side, 207.f);
  }
}

// On the desktop: a typed Arabic letter fills the next empty square from a
// free button that shows it, and Backspace takes the last typed one back.
TEST_F(PlayTest, TypedLettersFillTheRowAndBackspaceTakesTheLastBack) {
  play(test::kDoor);
  run("type ب");
  EXPECT_EQ(word(), "ب__");
  EXPECT_FALSE(btn(sq(0).id_btn_link).free());
  run("type ا");
  const int alef = sq(1).id_btn_link;
  run("key erase");
  EXPECT_EQ(word(), "ب__");
  EXPECT_TRUE(btn(alef).free()) << "its button is free again";
  run("type اب");
  EXPECT_NE(sq(0).id_btn_link, sq(2).id_btn_link) << "the second ب comes from the other button";
  EXPECT_TRUE(m().isWon) << "typed to the end, the right word wins";
}

}  // namespace
