/*
 * Drives the shell of the game with scripted taps, keys and waits, and by calling its managers
 * directly, then compares the panels, the active scene and the saved keys with what should follow.
 * The fixture tests open a scene first and reach the managers through their `instance` pointers
 * afterwards. The table tests run their rows on one engine and one store, so each row puts back
 * what the one before it changed. The wipe test stands apart: it uses no engine, only a store file
 * that a child process is killed while writing.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/App.h"
#include "engine/widgets/Image.h"
#include "engine/store/Store.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "support/GameFixture.h"
#include "support/RenderProbe.h"

using namespace lumo;
using game::CoinsManger;
using game::Manger_base;
using game::SoundsManger;

namespace {

class ShellTest : public test::GameFixture {};

// Each row seeds a store, wins one step and looks at what is left. With frontier 4 and step 4
// solved, the step becomes 5 and square3 and code0 are gone; with frontier 12 and step 3 solved,
// the step stays 12 and both keys remain.
TEST_F(ShellTest, WinningAdvancesTheFrontierAndKeepsOnlyFourKeys) {
  struct Case {
    int frontier, solved;
    bool review_before;
    int step_after;
    bool wiped, review_shown;
    const char* scene_after;
  };
  // The rows for 11 and 10 stand on either side of the review limit. Winning step 10 leaves the
  // frontier at 11, so a check made after the advance would ask there too, and that row would
  // fail.
  const Case cases[] = {
      {4, 4, false, 5, true, false, "Game1"},     // the frontier: next one opens
      {12, 3, false, 12, false, true, "Game1"},   // a replay changes no progress, asks for a review once
      {12, 3, true, 12, false, false, "Game1"},   // ... and only once
      {11, 11, false, 12, true, true, "Game1"},   // judged by the frontier before the advance
      {10, 10, false, 11, true, false, "Game1"},
      {100, 100, false, 100, true, false, "finsh"},  // the last step: end scene, no win panel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frontier " << c.frontier << " solved " << c.solved);
    // A review key left by an earlier row would silence the prompt in this one.
    store().delete_all();
    store().set_int("step", c.frontier);
    store().set_int("coins", 37);
    store().set_int("square3", 1);
    store().set_int("countcodes", 2);
    store().set_text("code0", "AB12C");
    if (c.review_before) store().set_int("review", 1);
    run("scene Game1");
    Manger_base& base = *Manger_base::instance;
    // Set by hand, so that one scene can stand for any step number; won() weighs it against the
    // stored frontier.
    base.now_step = c.solved;
    base.won();
    run("frames 2");
    EXPECT_EQ(engine.active_scene(), c.scene_after);
    EXPECT_EQ(store().get_int("step", -1), c.step_after);
    EXPECT_EQ(store().get_int("coins", -1), 37);
    EXPECT_EQ(store().has("square3"), !c.wiped);
    EXPECT_EQ(store().has("code0"), !c.wiped);
    if (c.wiped) {
      // The wiped rows seed neither review nor follow, so a count of four also shows that the wipe
      // writes those two itself.
      EXPECT_EQ(store().entries().size(), 4u);
    }
    EXPECT_EQ(base.won_panel->active_self(), std::string(c.scene_after) != "finsh");
    // The review prompt never covers the win panel: it waits for the map.
    EXPECT_FALSE(base.panel_Review->active_self());
    if (c.review_shown) {
      // The key is already 1 here, before the prompt has been seen: it records that the prompt is
      // due, not that it was answered.
      EXPECT_EQ(store().get_int("review", 0), 1);
    }
    // The last step opens no win panel and skips this part. Elsewhere, three more frames show that
    // time alone does not bring the prompt; it takes a closed win panel and the map.
    if (base.won_panel->active_self()) {
      run("frames 3");
      EXPECT_FALSE(base.panel_Review->active_self());
      base.won_panel->set_active(false);
      run("scene Map\nframes 1");
    }
    EXPECT_EQ(base.panel_Review->active_self(), c.review_shown);
    base.won_panel->set_active(false);
    base.panel_Review->set_active(false);
  }
}

// Nothing is stored beforehand, so these are the values taken for missing keys: step 1 advances to
// 2, and the 100 starting coins are written for the first time.
TEST_F(ShellTest, FreshInstallSolvingStepOneStoresExactlyTheFourKeys) {
  run("scene Game1");
  Manger_base::instance->now_step = 1;
  Manger_base::instance->won();
  const auto entries = store().entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(store().get_int("step", 0), 2);
  EXPECT_EQ(store().get_int("review", -1), 0);
  EXPECT_EQ(store().get_int("coins", -1), 100);
  EXPECT_EQ(store().get_int("follow", -1), 0);
}

// The card is pushed off its place in each scene, so a call that did nothing, or that kept an
// offset for one puzzle type, would show.
TEST_F(ShellTest, WinPanelStandsInOnePlaceInEveryType) {
  for (const char* scene : {"Game1", "Game2", "Game4", "Game6", "Game7", "Game8"}) {
    run(std::string("scene ") + scene);
    Node& card = *Manger_base::instance->won_panel->child(0);
    card.rect.pos = {12, -200};  // wherever it stood before
    Manger_base::instance->setPanelWonY();
    EXPECT_EQ(card.rect.pos, (Vec2{0, 0})) << scene;
  }
}

TEST_F(ShellTest, BackKeyByPlatformAndScene) {
  struct Case {
    const char* platform;
    const char* scene;
    bool quits;
    const char* scene_after;
    bool quit_panel;
  };
  const Case cases[] = {
      {"ios", "Game4", false, "Game4", false},     {"ios", "Map", false, "Map", false},
      {"android", "Map", false, "Main", false},    {"android", "Game4", false, "Game4", true},
      {"android", "finsh", false, "finsh", true},  {"android", "Main", true, "Main", false},  // last: it quits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.scene);
    run(std::string("set platform ") + c.platform + "\nscene " + c.scene + "\nkey back\nframes 1");
    EXPECT_EQ(engine.app().quit_requested(), c.quits);
    EXPECT_EQ(engine.active_scene(), c.scene_after);
    EXPECT_EQ(Manger_base::instance->panel_Qut->active_self(), c.quit_panel);
    // Closed by hand so that the next row sees only a panel its own key press opened.
    Manger_base::instance->panel_Qut->set_active(false);
  }
}

TEST_F(ShellTest, QuitPanelConfirmLeavesForTheMap) {
  run("scene Game2\nkey back\ntap Manger_base/panel_Qut/Card/Yes\nframes 2\nexpect scene Map");
  EXPECT_FALSE(Manger_base::instance->panel_Qut->active_self());
}

// The waits add up to 5.2 seconds from the first tap. Had the second tap restarted the delay,
// nothing would be paid before 7 seconds and the first check would fail; had it started a second
// payment, the 20 second wait would show 200 instead of 150.
TEST_F(ShellTest, FollowRewardIsPaidOnceFiveSecondsAfterTheFirstTap) {
  run("scene Main\ntap Manger_base/panel_price_follow\nwait 2\ntap Manger_base/panel_price_follow");
  EXPECT_EQ(engine.app().opened_urls().back(), "instagram://user?username=lumo.games");
  run("wait 3.2\nexpect store coins 150\nexpect store follow 1\nexpect active Manger_base/panel_price_follow false");
  run("wait 20\nexpect store coins 150");
  EXPECT_EQ(CoinsManger::instance->coins, 150);
  EXPECT_EQ(engine.timers().count(), 1u);  // only the advert check is left
}

TEST_F(ShellTest, WalletPaysForHelpsAndRefusesWhatItCannotCover) {
  run("set store coins 10\nscene Game2");
  CoinsManger& wallet = *CoinsManger::instance;
  // Paying exactly what is there is allowed: 10 less 10 leaves 0 and the buy panel stays shut.
  // Only the next payment, which 0 cannot cover, opens it.
  wallet.removeCoins(10);
  EXPECT_EQ(wallet.coins, 0);
  EXPECT_EQ(store().get_int("coins", -1), 0);
  run("expect text CoinsManger/Counter/text 0\nexpect active CoinsManger/panel_buy_coins false");
  wallet.removeCoins(10);
  EXPECT_EQ(wallet.coins, 0);
  run("expect active CoinsManger/panel_buy_coins true");
  wallet.addCoins(250);  // a purchase closes the panel
  run("expect active CoinsManger/panel_buy_coins false\nexpect store coins 250");
  // 250 plus INT_MAX does not fit in an int, so the balance has to stop at INT_MAX rather than
  // wrap to a negative number.
  wallet.addCoins(INT_MAX);
  EXPECT_EQ(wallet.coins, INT_MAX);
  EXPECT_EQ(store().get_int("coins", 0), INT_MAX);
}

TEST_F(ShellTest, FreshWalletShowsOneHundredWithoutStoringIt) {
  run("scene Main\nexpect text CoinsManger/Counter/text 100\nexpect no-store coins");
}

TEST_F(ShellTest, ClickCuePitchCarriesToTheNextCue) {
  run("scene Main");
  SoundsManger& sounds = *SoundsManger::instance;
  sounds.clickBtn();
  // Read after the click, which has by then drawn the pitch for the cues that follow.
  const float drawn = sounds.audioSource->pitch;
  EXPECT_GE(drawn, 0.8f);
  EXPECT_LE(drawn, 1.2f);
  sounds.run_true_effect();
  sounds.collect_coins_sound();
  const auto& played = sounds.audioSource->history();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].path, "sounds/click_btn");
  EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);  // the click itself plays at the old pitch
  EXPECT_FLOAT_EQ(played[1].pitch, drawn);
  EXPECT_FLOAT_EQ(played[2].pitch, drawn);
}

// The wipe is one transaction: however a killed process interrupts it, the
// frontier and the coins are never lost.
TEST(WipeTest, KilledInTheMiddleNeverLosesFrontierOrCoins) {
  const auto dir = std::filesystem::temp_directory_path() / ("lumo-wipe-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "lumo.db";
  for (int round = 0; round < 12; ++round) {
    {
      // This store is closed before the fork, since an SQLite connection must not be carried into
      // a child process.
      Store s(file);
      s.set_int("step", 5);
      s.set_int("coins", 80);
    }
    const pid_t child = fork();
    if (child == 0) {
      Store s(file);
      for (int i = 0; i < 100000; ++i) {
        for (int k = 0; k < 20; ++k) s.set_int("square" + std::to_string(k), 1);
        // The wipe is given the frontier already stored, so 5 and 80 are right whether the kill
        // lands before, during or after it. The square keys give it something to remove each time.
        game::saved::wipe_keeping_progress(s, 5);
      }
      // _exit leaves at once, so the child neither runs the parent's exit handlers nor goes on
      // into the remaining tests.
      _exit(0);
    }
    // The delay grows from 20 ms in round 0 to 97 ms in round 11, so the kill falls at different
    // points of the child's work.
    usleep(useconds_t(20000 + round * 7000));
    kill(child, SIGKILL);
    // Waiting makes sure the child is gone, and its file locks with it, before the store is opened
    // again.
    waitpid(child, nullptr, 0);
    Store s(file);
    EXPECT_EQ(s.get_int("step", -1), 5) << "round " << round;
    EXPECT_EQ(s.get_int("coins", -1), 80) << "round " << round;
  }
  std::filesystem::remove_all(dir);
}

TEST_F(ShellTest, AnOpenDialogTakesEveryTapAndOnlyTheTopOneDims) {
  run("scene Game1\nkey back\nexpect active Manger_base/panel_Qut true");
  // The coin counter and the follow offer lie under the dialog's shade.
  run("tap CoinsManger/Counter/Buy\ntap Manger_base/panel_price_follow\nframes 1");
  run("expect active CoinsManger/panel_buy_coins false");
  // Tapping the offer opens a link, so an empty list shows that the tap never reached it.
  EXPECT_TRUE(engine.app().opened_urls().empty()) << "the follow offer took a tap under the dialog";
  // A second dialog opens over the first; one dim backdrop, the top one's.
  CoinsManger::instance->show_panel_coins();
  run("frames 1");
  const Image& quit_shade = *Manger_base::instance->panel_Qut->get<Image>();
  const Image& buy_shade = *CoinsManger::instance->panel_buy_coins->get<Image>();
  EXPECT_EQ(quit_shade.color.a, 0) << "two dim backdrops";
  EXPECT_GT(buy_shade.color.a, 0.5f);
  // Closing the top one gives the dim back to the one under it, which still takes the taps.
  run("tap CoinsManger/panel_buy_coins/Card/Close\ntap CoinsManger/Counter/Buy");
  EXPECT_GT(quit_shade.color.a, 0.5f);
  run("expect active CoinsManger/panel_buy_coins false\ntap Manger_base/panel_Qut/Card/No");
  // The same tap that did nothing twice now works, which shows that the dialogs held it back and
  // not a wrong path.
  run("tap CoinsManger/Counter/Buy\nexpect active CoinsManger/panel_buy_coins true");
}

// The wait card holds its title alone: one line, whole, in the card's middle.
TEST_F(ShellTest, LoadingCardShowsItsTitleOnOneLineInItsMiddle) {
  run("scene Main");
  Node& panel = *Manger_base::instance->panel_loading;
  panel.set_active(true);
  run("wait 1");  // the card has popped in
  Node& card = *panel.find_child("Card");
  const PxRect box = test::screen_rect(engine, card);
  Renderer renderer;
  const test::Picture shown = test::draw(engine, renderer);
  // The title's dark letters on the white card, away from its rounded corners
  // (where the dim backdrop shows); a title that spills touches the area's sides.
  const double scale = box.h / card.world_rect().h;
  // The theme's sizes are in layout units and the picture is in pixels; a card 300 units high
  // drawn 150 pixels high gives a scale of 0.5.
  const double corner = game::theme::panel_radius * scale;
  const PxRect area{box.x + corner, box.y + 2, box.w - 2 * corner, box.h - 4};
  // The smallest box around all dark pixels in the area, so a second line of text would make it
  // taller.
  const PxRect ink = shown.ink_box(area, [](test::Rgb c) { return c.luminance() < 90; });
  ASSERT_GT(ink.w, 0) << "no title drawn";
  const double font_px = game::theme::title_size * scale;
  // With a 40 pixel font the ink must stay under 64 pixels high, and its middle within 20 pixels
  // of the card's. The slack is there because letters do not fill their line evenly.
  EXPECT_LT(ink.h, 1.6 * font_px) << "the title breaks over more than one line";
  EXPECT_GT(ink.x, area.x);
  EXPECT_LT(ink.x + ink.w, area.x + area.w);
  EXPECT_NEAR(ink.y + ink.h / 2, box.y + box.h / 2, font_px / 2) << "the title is not in the card's middle";
}

}  // namespace
