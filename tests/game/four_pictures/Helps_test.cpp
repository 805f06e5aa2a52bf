// The one help: it reveals the first square not yet final, takes back what
// was typed there, is saved at once, and is paid by coins or by a video.
#include <gtest/gtest.h>

#include "engine/services/SimulatedAds.h"
#include "engine/store/Store.h"
#include "FourPicturesFixture.h"

using namespace lumo;

namespace {

class HelpsTest : public test::FourPicturesFixture {};

TEST_F(HelpsTest, EachHelpRevealsTheNextSquareTakingBackWhatWasTypedThere) {
  play(test::kDoor);
  tap_btn(1);  // س, wrong, in square 0
  tap_help();
  EXPECT_EQ(coins(), 90);
  EXPECT_EQ(store().get_int("coins", 0), 90);
  EXPECT_EQ(word(), "ب__");
  EXPECT_TRUE(sq(0).isCharShown);
  EXPECT_EQ(sq(0).id_btn_link, -2);
  EXPECT_EQ(sq(0).num_char, test::kBeh);
  EXPECT_EQ(color_of(0), base().green);
  EXPECT_TRUE(btn(1).free()) << "the wrong letter went back to its button";
  EXPECT_EQ(btn(1).background->color, Color::white());
  EXPECT_TRUE(btn(0).free() && btn(4).free()) << "a revealed letter uses no button";
  EXPECT_EQ(last_cue(), "sounds/collect_help");

  // The next help takes the next square, never the same one twice, even
  // when the typed letter there was right.
  tap_btn(2);  // ا, right, in square 1
  tap_help();
  EXPECT_EQ(word(), "با_");
  EXPECT_TRUE(sq(1).isCharShown);
  EXPECT_TRUE(btn(2).free());
  EXPECT_EQ(coins(), 80);

  // The last reveal completes the word and wins.
  tap_help();
  EXPECT_TRUE(m().isWon);
  EXPECT_TRUE(shown(base().won_panel));
  EXPECT_EQ(coins(), 70);
}

TEST_F(HelpsTest, ARevealThatFillsTheRowWithAWrongTypedLetterTurnsItRed) {
  play(test::kDoor);
  tap_square(0);  // nothing there yet: nothing happens
  tap_btn(5);     // ن into square 0
  tap_btn(2);     // ا into square 1
  tap_btn(3);     // م into square 2: "نام", wrong
  tap_btn(7);     // every square is full: nothing
  tap_btn(3);     // take م back
  ASSERT_EQ(word(), "نا_");
  m().showChar();  // square 0 becomes ب; squares 1 and 2 stay as typed
  EXPECT_EQ(word(), "با_");
  tap_btn(1);      // س: full and wrong
  EXPECT_EQ(color_of(0), base().green) << "a revealed square stays green";
  EXPECT_EQ(color_of(1), base().red);
  EXPECT_EQ(color_of(2), base().red);
  EXPECT_FALSE(m().isWon);
}

TEST_F(HelpsTest, ARevealedLetterIsSavedAsSoonAsItIsPaidFor) {
  play(test::kDoor, 4, 4);
  tap_help();
  EXPECT_EQ(store().get_int("square0", 0), 1) << "the coins are spent: the reveal must not wait for the scene to end";
  EXPECT_FALSE(store().has("square1"));
  // Leaving the scene (or closing the window, which ends the run the same
  // way) saves the revealed squares again.
  store().set_int("square0", 0);
  run("scene Map");
  EXPECT_EQ(store().get_int("square0", 0), 1);
  // A replayed earlier step saves nothing, whatever it reveals.
  play(test::kDoor, 2, 4);
  tap_help();
  EXPECT_TRUE(sq(0).isCharShown);
  EXPECT_EQ(coins(), 80);
  EXPECT_EQ(store().get_int("square0", 0), 1);
  EXPECT_FALSE(store().has("square1"));
}

TEST_F(HelpsTest, TooFewCoinsOpenTheShopAndRevealNothing) {
  play(test::kDoor);
  game::CoinsManger::instance->coins = 9;
  tap_help();
  EXPECT_TRUE(shown(game::CoinsManger::instance->panel_buy_coins));
  EXPECT_EQ(coins(), 9);
  EXPECT_FALSE(sq(0).isCharShown);
  EXPECT_FALSE(store().has("square0"));
}

TEST_F(HelpsTest, TheVideoRevealsALetterForNothingAndWithoutOneTheNoVideoPanelShows) {
  auto* net = dynamic_cast<SimulatedAds*>(&engine.ads());
  ASSERT_NE(net, nullptr);
  net->fill_rate = 0;
  play(test::kDoor);
  run("tap Game4/panel_help/btn_video");
  EXPECT_TRUE(shown(base().panel_no_video));
  EXPECT_FALSE(sq(0).isCharShown);
  base().panel_no_video->set_active(false);

  net->fill_rate = 1;
  net->load_seconds = 0.2;
  net->show_seconds = 0.5;
  play(test::kDoor);
  run("wait 61");  // the advertising controller's check loads a video
  run("tap Game4/panel_help/btn_video\nwait 1");
  EXPECT_TRUE(sq(0).isCharShown);
  EXPECT_EQ(word(), "ب__");
  EXPECT_EQ(coins(), 100);
}

}  // namespace
