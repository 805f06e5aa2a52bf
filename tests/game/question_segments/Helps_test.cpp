// The two-stage help: half an answer in green, then the whole of it; by
// coins or by video; what it leaves alone, and when it costs nothing.
#include <gtest/gtest.h>

#include "engine/services/SimulatedAds.h"
#include "engine/store/Store.h"
#include "SegmentsFixture.h"

using namespace lumo;

namespace {

class HelpsTest : public test::SegmentsFixture {
 protected:
  void help() { run("tap Game6/panel_help/btn_char"); }
  int coins() { return game::CoinsManger::instance->coins; }
};

TEST_F(HelpsTest, TheFirstHelpShowsHalfTheAnswerInGreenAndTheSecondSolvesIt) {
  play(test::kAbc);
  tap({2});  // X: a selection the help must leave alone
  const size_t cues_before = cues().size();
  help();
  EXPECT_EQ(coins(), 90);
  EXPECT_EQ(answer_shown(0), "A..") << "the first half of three letters is one";
  EXPECT_EQ(answer_color(0), base().green);
  EXPECT_TRUE(web().qus[0].isHintOpen);
  EXPECT_FALSE(web().qus[0].isSolved);
  EXPECT_EQ(answer_shown(1), "**") << "only the first open question";

  help();
  EXPECT_TRUE(web().qus[0].isSolved);
  EXPECT_EQ(answer_shown(0), "ABC");
  EXPECT_EQ(answer_color(0), Color::black());
  EXPECT_TRUE(solved_mark(0));
  EXPECT_EQ(store().get_int("qus0", 0), 1);
  EXPECT_EQ(cues().size(), cues_before) << "the help plays no cue";
  EXPECT_EQ(m().built_answer(), "X");
  EXPECT_TRUE(seg(2).isBtnClicked);

  // Its segments stay on the board and can be tapped, but build nothing now.
  tap({0, 1});
  EXPECT_TRUE(seg(0).isBtnClicked);
  EXPECT_TRUE(seg(0).on_board());
  EXPECT_EQ(m().built_answer(), "XABC");
  clear();
  tap({0, 1});
  EXPECT_EQ(m().built_answer(), "ABC");
  EXPECT_TRUE(seg(1).on_board()) << "an answer solved by help matches nothing";
  EXPECT_FALSE(store().has("btn0"));

  // The next help goes to the next open question, and its second one wins the step.
  clear();
  help();
  EXPECT_EQ(answer_shown(1), "X..");
  EXPECT_FALSE(shown(base().won_panel));
  help();
  EXPECT_TRUE(shown(base().won_panel)) << "won by help, with segments left on the board";
  EXPECT_EQ(coins(), 60);
  EXPECT_EQ(store().get_int("step", 0), 4);
}

TEST_F(HelpsTest, MasksAndHalfAnswersCountUtf16UnitsAndCutOnCharacters) {
  struct Case {
    std::string answer, mask, half;
  } cases[] = {
      {"ABCDE", "*****", "AB.."},
      {"كتاب", "****", "كت.."},
      {"ب", "*", ".."},
      // An emoji is two units: six in all, three of which would split the second one.
      {"😀😀😀", "******", "😀.."},
      {"a😀b", "****", "a.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    play(test::segments_level({{c.answer}}, {{"q", c.answer}}));
    EXPECT_EQ(answer_shown(0), c.mask);
    EXPECT_TRUE(panel(0).text_ans->right_to_left);
    m().showChar();
    EXPECT_EQ(answer_shown(0), c.half);
  }
}

TEST_F(HelpsTest, TheVideoGivesTheSameHelpAndWithoutOneTheNoVideoPanelShows) {
  auto* net = dynamic_cast<SimulatedAds*>(&engine.ads());
  ASSERT_NE(net, nullptr);
  net->fill_rate = 0;
  play(test::kAbc);
  run("tap Game6/panel_help/btn_video");
  EXPECT_TRUE(shown(base().panel_no_video));
  EXPECT_EQ(answer_shown(0), "***");
  base().panel_no_video->set_active(false);

  net->fill_rate = 1;
  net->load_seconds = 0.2;
  net->show_seconds = 0.5;
  play(test::kAbc);
  run("wait 61");  // the advertising controller's check reloads the adverts
  run("tap Game6/panel_help/btn_video\nwait 1");
  EXPECT_EQ(answer_shown(0), "A..");
  EXPECT_EQ(coins(), 100);
}

TEST_F(HelpsTest, HelpsWithNothingOpenSpendNothingAndTooFewCoinsOpenTheShop) {
  play(test::kAbc);
  game::CoinsManger::instance->coins = 9;
  help();
  EXPECT_TRUE(shown(game::CoinsManger::instance->panel_buy_coins));
  EXPECT_EQ(coins(), 9);
  EXPECT_EQ(answer_shown(0), "***");
  game::CoinsManger::instance->panel_buy_coins->set_active(false);

  // Every question solved (restored on a replay here): a help has nothing to show.
  store().set_int("qus0", 1);
  store().set_int("qus1", 1);
  game::CoinsManger::instance->coins = 50;
  play(test::kAbc);
  help();
  EXPECT_EQ(coins(), 50);
  EXPECT_FALSE(shown(game::CoinsManger::instance->panel_buy_coins));
}

}  // namespace
