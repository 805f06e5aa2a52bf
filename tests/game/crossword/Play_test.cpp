// Playing the crossword through its scene: launch, choosing questions,
// typing, judging, winning and leaving.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/store/Store.h"
#include "CrosswordFixture.h"
#include "game/shell/LearnManger.h"

using namespace lumo;
using game::Chars;
using game::Manger1;

namespace {

class PlayTest : public test::CrosswordFixture {};

TEST_F(PlayTest, StepOneFromTheMapToTheWinPanelAndBack) {
  run("scene Main\ntap Main/Menu/Play\nframes 1\nexpect scene Map");
  game::Step& step1 = engine.find_one<game::WebsManger>()->Steps_parent().at(0);
  step1.json = test::kCross;
  step1.img_url = 999;  // no pictures
  run("tap Map/Scroll/parent_btns/btn1\nwait 3\nframes 2\nexpect scene Game1");
  EXPECT_EQ(Manger1::w.hh, 3);
  EXPECT_EQ(base().now_step, 1);

  // Step 1 teaches the crossword: the first panel shows once the board is ready.
  game::LearnManger* overlay = engine.find_one<game::LearnManger>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(shown(overlay->type1panel1));
  EXPECT_FALSE(shown(m().stand_btn));
  EXPECT_EQ(m().nowQus, -1);

  tap_square(3);  // only in the top word
  EXPECT_EQ(m().nowQus, 0);
  EXPECT_TRUE(shown(overlay->type1panel2));
  EXPECT_FALSE(shown(overlay->type1panel1));
  EXPECT_TRUE(shown(m().stand_btn));
  EXPECT_EQ(m().txt_hint->text, "تدخل منه إلى البيت");
  EXPECT_EQ(m().nowSquareSelected, 0);

  type_letters({test::kBeh, test::kAlef, test::kBeh});
  EXPECT_EQ(engine.find_one<game::LearnManger>(), nullptr) << "the next tap ends the tutorial";
  EXPECT_FALSE(base().isLearnMood);
  for (int cell : {0, 3, 6}) {
    EXPECT_TRUE(sq(cell).isSquareSolve) << cell;
    EXPECT_EQ(color_of(cell), base().green);
    EXPECT_EQ(store().get_int("square" + std::to_string(cell), 0), 1) << "saved as soon as the question is solved";
  }
  EXPECT_FALSE(shown(m().stand_btn));
  EXPECT_FALSE(shown(m().img_top));
  EXPECT_EQ(last_cue(), "sounds/true_effect");

  tap_square(1);
  EXPECT_EQ(m().nowQus, 1);
  EXPECT_EQ(m().nowSquareSelected, 1) << "the solved crossing square is skipped";
  type_letters({test::kHah, test::kReh});
  EXPECT_TRUE(Log::get().contains("won !!"));
  EXPECT_TRUE(shown(base().won_panel));
  EXPECT_EQ(store().get_int("step", 0), 2);
  EXPECT_FALSE(store().has("square0")) << "the solved step's squares are wiped";
  EXPECT_EQ(store().get_int("coins", 0), 100);

  run("tap Manger_base/won_panel/Card/Next\nframes 2\nexpect scene Map");
  EXPECT_FALSE(shown(base().won_panel));
}

TEST_F(PlayTest, ChoosingQuestionsOnACrossingAndLeavingOneClearsItsLetters) {
  // A third question through the crossing cell: the first question in list
  // order that is not current wins, so taps there go 0, 1, 0.
  play(R"({"chars": [26, 10, 34, 0, -1, -1, 26, -1, -1],
    "qus": [{"ans": [0, 3, 6], "hint": "أ"}, {"ans": [0, 1, 2], "hint": "ب"}, {"ans": [0, 3], "hint": "ج"}],
    "hh": 3, "vv": 3})");
  tap_square(0);
  EXPECT_EQ(m().nowQus, 0);
  tap_square(0);
  EXPECT_EQ(m().nowQus, 1);
  tap_square(0);
  EXPECT_EQ(m().nowQus, 0);

  // A letter typed into the top word goes to its first empty square.
  tap_btn(slot_of(test::kBeh));
  EXPECT_EQ(text_of(0), Chars::arr[test::kBeh]);
  EXPECT_EQ(m().nowSquareSelected, 3);
  EXPECT_EQ(color_of(3), base().select1);
  EXPECT_EQ(sprite_of(3), Sprite::d3_square);
  EXPECT_EQ(color_of(0), base().select2);
  EXPECT_EQ(color_of(1), base().black);
  EXPECT_EQ(sprite_of(1), Sprite::simple_square);

  // A tap on an empty square of the current question only: the cue, nothing else.
  const size_t before = cues().size();
  tap_square(6);
  EXPECT_EQ(cues().size(), before + 1);
  EXPECT_EQ(last_cue(), "sounds/click_square");
  EXPECT_EQ(m().nowQus, 0);
  EXPECT_EQ(m().nowSquareSelected, 3);

  // Switching to the down word wipes what was typed in the top one.
  tap_square(1);
  EXPECT_EQ(m().nowQus, 1);
  EXPECT_EQ(text_of(0), "");
  EXPECT_FALSE(sq(0).isSetChar);
  EXPECT_EQ(m().nowSquareSelected, 0);
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(btn(k).isBtnClicked) << k;
}

TEST_F(PlayTest, AFullWrongQuestionTurnsRedUntilALetterIsTakenBack) {
  play(test::kCross);
  tap_square(3);
  tap_btn(slot_of(test::kBeh));
  tap_btn(slot_of(test::kAlef));
  const int wrong = filler_slot();
  tap_btn(wrong);
  for (int cell : {0, 3, 6}) {
    EXPECT_EQ(color_of(cell), base().red) << cell;
    EXPECT_EQ(sprite_of(cell), Sprite::d3_square);
    EXPECT_FALSE(sq(cell).isSquareSolve);
  }
  EXPECT_EQ(text_of(6), Chars::arr[btn(wrong).charNum]) << "the typed letters stay";
  EXPECT_EQ(m().nowSquareSelected, -1);
  EXPECT_EQ(last_cue(), "sounds/false_effect");

  // Neither help works while nothing is selected, and nothing is spent.
  run("tap Game1/panel_help/btn_char");
  EXPECT_EQ(game::CoinsManger::instance->coins, 100);
  EXPECT_FALSE(sq(6).isSquareSolve);

  // Taking back by the square...
  tap_square(3);
  EXPECT_EQ(text_of(3), "");
  EXPECT_EQ(sq(3).link_btn_id, -1);
  EXPECT_EQ(m().nowSquareSelected, 3);
  EXPECT_EQ(color_of(3), base().select1);
  EXPECT_EQ(color_of(0), base().select2);
  EXPECT_EQ(color_of(6), base().select2);
  // ... and by the used button.
  tap_btn(wrong);
  EXPECT_FALSE(btn(wrong).isBtnClicked);
  EXPECT_EQ(btn(wrong).background->color, Color::white());
  EXPECT_EQ(text_of(6), "");
  EXPECT_EQ(m().nowSquareSelected, 3);

  // The right letters solve it.
  type_letters({test::kAlef, test::kBeh});
  for (int cell : {0, 3, 6}) EXPECT_TRUE(sq(cell).isSquareSolve) << cell;
}

TEST_F(PlayTest, ASolvedSquaresButtonCannotBeTakenBack) {
  play(test::kCross);
  tap_square(1);
  type_letters({test::kBeh, test::kHah, test::kReh});
  ASSERT_TRUE(sq(0).isSquareSolve);

  // The top word's stand marks the button of the solved crossing letter as used.
  tap_square(3);
  const int used = slot_of(test::kBeh, 0);
  EXPECT_TRUE(btn(used).isBtnClicked);
  EXPECT_EQ(btn(used).link_square, 0);
  EXPECT_EQ(btn(used).background->color, base().select2);
  EXPECT_FALSE(btn(slot_of(test::kBeh, 1)).isBtnClicked) << "only the first button with the letter";

  const size_t before = cues().size();
  tap_btn(used);
  EXPECT_EQ(cues().size(), before + 1);
  EXPECT_EQ(last_cue(), "sounds/click_btn");
  EXPECT_TRUE(btn(used).isBtnClicked);
  EXPECT_EQ(text_of(0), Chars::arr[test::kBeh]);
  EXPECT_TRUE(sq(0).isSquareSolve);
  EXPECT_EQ(m().nowSquareSelected, 3);
}

TEST_F(PlayTest, TwoSolvedSquaresWithOneLetterMarkOnlyTheFirstButton) {
  // Squares 0 and 6 of the top word are both "ب", both solved from the store.
  store().set_int("square0", 1);
  store().set_int("square6", 1);
  play(test::kCross);
  tap_square(3);
  const int first = slot_of(test::kBeh, 0), second = slot_of(test::kBeh, 1);
  EXPECT_TRUE(btn(first).isBtnClicked);
  EXPECT_EQ(btn(first).link_square, 6) << "the later square takes the same first button";
  EXPECT_FALSE(btn(second).isBtnClicked);
}

TEST_F(PlayTest, BlankAndSolvedSquaresIgnoreTaps) {
  play(test::kCross);
  tap_square(1);
  type_letters({test::kBeh, test::kHah, test::kReh});
  const size_t before = cues().size();
  tap_square(0);  // solved
  tap_square(4);  // blank: it shows nothing, so the tap lands on the board
  EXPECT_EQ(cues().size(), before);
  EXPECT_EQ(m().nowQus, 1);
  EXPECT_TRUE(sq(4).isHide);
  EXPECT_FALSE(sq(4).background->enabled());
  EXPECT_FALSE(sq(4).text->enabled());
}

TEST_F(PlayTest, SquaresTakeTheirSideFromTheColumnCountAndColumnZeroIsAtTheRight) {
  struct Case {
    int hh;
    float side;
  };
  for (const Case c : {Case{7, 40}, Case{6, 46}, Case{3, 93}}) {
    SCOPED_TRACE(c.hh);
    // One row; every cell a letter, and one question through them all.
    std::string chars, ans;
    for (int i = 0; i < c.hh; ++i) {
      chars += (i ? "," : "") + std::to_string(i);
      ans += (i ? "," : "") + std::to_string(i);
    }
    play(R"({"chars": [)" + chars + R"(], "qus": [{"ans": [)" + ans + R"(], "hint": "x"}], "hh": )" +
         std::to_string(c.hh) + R"(, "vv": 1})");
    EXPECT_EQ(sq(0).node().rect.size.x, c.side);
    EXPECT_EQ(sq(0).node().rect.size.y, c.side);
    EXPECT_EQ(sq(0).node().parent()->rect.size.x, c.side);
    for (int i = 1; i < c.hh; ++i)
      EXPECT_LT(sq(i).node().world_position().x, sq(i - 1).node().world_position().x) << "column " << i;
  }
}

TEST_F(PlayTest, TheQuitButtonOpensTheQuitPanel) {
  play(test::kCross);
  run("tap Game1/btn_quit");
  EXPECT_TRUE(shown(base().panel_Qut));
  run("tap Manger_base/panel_Qut/Card/Yes\nframes 2\nexpect scene Map");
}

}  // namespace
