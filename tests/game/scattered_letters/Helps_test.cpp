// The letter help through the wallet and the video, letter by letter, and
// what it does when there is nothing left to reveal; the picture.
#include <gtest/gtest.h>

#include <cairo.h>

#include "ScatteredFixture.h"
#include "engine/services/SimulatedAds.h"
#include "engine/store/Store.h"

using namespace lumo;
using game::Manger2;

namespace {

// Sets the two ways into a reveal side by side: a tap on a help button goes through payment or an
// ad first, while a direct call to showChar() reveals a letter and leaves the coins alone. Each
// test starts a fresh board with play(), then reads cells, word panels, cues, coins and the store
// to see what the reveal changed.
class HelpsTest : public test::ScatteredFixture {
 protected:
  // The bold italic face outlasts the hint, since a solved word keeps it, so the flag is checked
  // along with the style.
  bool revealed(int cell) {
    return btn(cell).isHintOpen && btn(cell).text->bold && btn(cell).text->italic;
  }
};

// Each tap costs 10 coins: three leave 70 of the 100, and the fifth, on cell 8, leaves 50.
TEST_F(HelpsTest, LettersAreRevealedInWordOrderAndTheLastOneSolvesTheWord) {
  play(test::kRows);
  drag({4, 5, 6, 7});  // the second word first: the help starts on the first unfound one
  for (int k = 0; k < 3; ++k) {
    run("tap Game2/panel_help/btn_char");
    EXPECT_TRUE(revealed(k)) << k;
    EXPECT_EQ(ink(k), (Color{0, 1, 0, 1})) << "plain green";
    EXPECT_FALSE(btn(k).isBtnSolved);
    EXPECT_EQ(last_cue(), "sounds/collect_help");
  }
  EXPECT_FALSE(revealed(3));
  EXPECT_FALSE(word(0).shown());
  EXPECT_EQ(coins(), 70);

  // Counted here because the dragged second word has already played this cue once.
  const size_t before = count_cue("sounds/true_effect");
  run("tap Game2/panel_help/btn_char");
  EXPECT_TRUE(word(0).shown());
  for (int cell : {0, 1, 2, 3}) {
    EXPECT_TRUE(btn(cell).isBtnSolved) << cell;
    EXPECT_EQ(bg(cell), rotation(1)) << "the second word found takes the second colour";
    EXPECT_EQ(ink(cell), Color::white());
    EXPECT_TRUE(btn(cell).text->bold && btn(cell).text->italic);
  }
  EXPECT_EQ(count_cue("sounds/true_effect"), before) << "a word the help completes plays no true cue";
  EXPECT_EQ(store().get_int("panel_Words0", 0), 1);

  run("tap Game2/panel_help/btn_char");
  EXPECT_TRUE(revealed(8)) << "the next help starts on the next unfound word";
  EXPECT_EQ(coins(), 50);

  // A revealed letter can still be dragged over.
  drag({8, 9, 10, 11});
  EXPECT_TRUE(word(2).shown());
  EXPECT_TRUE(base().won_panel->active_self());
}

// Two words are dragged, so only cells 5, 4 and 6 stay hidden and the third reveal wins the step.
TEST_F(HelpsTest, WithNothingLeftToRevealTheHelpsSpendNothingAndShowIt) {
  play(test::kThree);
  drag({0, 1, 2});
  drag({3, 7, 8});
  m().showChar();
  m().showChar();
  ASSERT_TRUE(m().btn_char->interactable) << "one letter of the last word is still hidden";
  m().showChar();  // the last one: solves the word, and the step
  ASSERT_TRUE(m().isWon());
  EXPECT_FALSE(m().btn_char->interactable);
  EXPECT_FALSE(m().btn_video->interactable);
  // The panel is hidden so that the tap below is aimed at the help button itself, not at a win
  // panel over it.
  base().won_panel->set_active(false);
  m().useCoins();
  run("tap Game2/panel_help/btn_char");
  EXPECT_EQ(coins(), 100) << "nothing to reveal: nothing is spent";
  const size_t before = cues().size();
  m().showChar();  // as a late video reward would
  EXPECT_EQ(cues().size(), before + 1);
  EXPECT_EQ(last_cue(), "sounds/collect_help");
  // Step 3 was won, so the frontier is 4; a second win from the late reveal would show here.
  EXPECT_EQ(store().get_int("step", 0), 4) << "won once";
}

// The path is still held when the help solves its word, so the release must drop the selection
// without judging it again.
TEST_F(HelpsTest, AWordTheHelpCompletesUnderTheFingerIsNotFoundTwice) {
  play(test::kRows);
  drag({0, 1, 2, 3}, false);  // held
  for (int k = 0; k < 4; ++k) m().showChar();
  ASSERT_TRUE(word(0).shown());
  EXPECT_EQ(m().now_color_open, 1);
  const size_t before = cues().size();
  run("release");
  EXPECT_EQ(cues().size(), before) << "neither a second true cue nor a false one";
  EXPECT_EQ(m().now_color_open, 1) << "the colours move on once";
  EXPECT_EQ(bg(0), rotation(0));
  EXPECT_TRUE(m().selected_btns.empty());
  drag({4, 5, 6, 7});
  EXPECT_EQ(bg(4), rotation(1));
}

// An ad source that never fills comes first, then one that does, each on a fresh board.
TEST_F(HelpsTest, TheVideoRevealsALetterAndWithoutOneTheNoVideoPanelShows) {
  auto* net = dynamic_cast<SimulatedAds*>(&engine.ads());
  ASSERT_NE(net, nullptr);
  net->fill_rate = 0;
  play(test::kThree);
  run("tap Game2/panel_help/btn_video");
  EXPECT_TRUE(base().panel_no_video->active_self());
  EXPECT_FALSE(btn(0).isHintOpen);
  base().panel_no_video->set_active(false);

  net->fill_rate = 1;
  net->load_seconds = 0.2;
  net->show_seconds = 0.5;
  play(test::kThree);
  run("wait 61");
  // The reveal comes only after the ad has been shown, hence the wait after the tap; the coins
  // stay at 100.
  run("tap Game2/panel_help/btn_video\nwait 1");
  EXPECT_TRUE(btn(0).isHintOpen);
  EXPECT_EQ(coins(), 100);
}

TEST_F(HelpsTest, TooFewCoinsOpenTheShopAndRevealNothing) {
  play(test::kThree);
  // One coin short of the price of 10, the nearest amount that must be refused.
  game::CoinsManger::instance->coins = 9;
  run("tap Game2/panel_help/btn_char");
  EXPECT_TRUE(game::CoinsManger::instance->panel_buy_coins->active_self());
  EXPECT_EQ(coins(), 9);
  EXPECT_FALSE(btn(0).isHintOpen);
}

TEST_F(HelpsTest, ThePictureShowsAtItsSizeUpTo400High) {
  struct Case {
    int w, h;
    Vec2 shown;
  };
  // Only the height is capped: 300 by 500 shows as 300 by 400, not scaled down to 240 by 400.
  const Case cases[] = {{220, 150, {220, 150}}, {300, 500, {300, 400}}};
  for (const Case& c : cases) {
    Texture t;
    t.path = "test/picture";
    t.width = c.w;
    t.height = c.h;
    t.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.w, c.h), cairo_surface_destroy);
    play(test::kThree, 3, 3, t);
    EXPECT_EQ(m().img->node().rect.size, c.shown);
    EXPECT_TRUE(m().img->enabled());
  }
  // The default argument puts an empty texture in the static Manger2::myTexture, replacing the
  // last case's picture.
  play(test::kThree);
  EXPECT_FALSE(m().img->enabled()) << "no picture: an empty frame";
}

}  // namespace
