#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/app/Log.h"
#include "engine/services/SimulatedAds.h"
#include "engine/widgets/Text.h"
#include "game/PuzzleType.h"
#include "game/shell/AdsManger.h"
#include "game/shell/Dialog.h"
#include "game/shell/Manger_base.h"
#include "support/GameFixture.h"

using namespace lumo;
using game::AdsManger;
using game::Manger_base;

namespace {

class AdsTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    net = dynamic_cast<SimulatedAds*>(&engine.ads());
    ASSERT_NE(net, nullptr);
    net->load_seconds = 0.5;
    net->show_seconds = 1;
    game::PuzzleType counted = *game::shipped_type(2);
    counted.help = [this](Engine&, game::helps::Road road) { helps_run.push_back(road); };
    game::register_type(std::move(counted));
  }
  void TearDown() override { game::reset_types(); }
  SimulatedAds* net = nullptr;
  std::vector<game::helps::Road> helps_run;
};

struct RatingCase {
  int frontier;
  const char* at_start;
  const char* at_check;
};

class AdsRatingTest : public AdsTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(AdsRatingTest, ContentRatingAtStartAndAtEachCheck) {
  const RatingCase c = GetParam();
  store().set_int("step", c.frontier);
  net->fill_rate = 0;  // nothing loads: every check asks again
  run("scene Main");
  EXPECT_EQ(net->max_content_rating(), c.at_start);
  ASSERT_GE(net->requests().size(), 2u);
  EXPECT_EQ(net->requests()[0].max_content_rating, c.at_start);
  run("wait 1\nwait 60");
  EXPECT_EQ(net->max_content_rating(), c.at_check);
  EXPECT_EQ(net->requests().back().max_content_rating, c.at_check);
}

INSTANTIATE_TEST_SUITE_P(Frontiers, AdsRatingTest,
                         ::testing::Values(RatingCase{5, "T", "T"}, RatingCase{7, "MA", "T"},
                                           RatingCase{12, "MA", "MA"}));

TEST_F(AdsTest, BetweenStepsAdvertOnlyFromFrontierNine) {
  for (int frontier : {0, 8, 9}) {
    SCOPED_TRACE(frontier);
    if (frontier == 0)
      store().delete_all();
    else
      store().set_int("step", frontier);
    run("scene Game1\nwait 1");  // adverts loaded
    ASSERT_TRUE(AdsManger::instance->interstitial->loaded());
    Manger_base::instance->Qut_btn(true);
    run("frames 2");
    if (frontier < 9) {
      EXPECT_EQ(engine.active_scene(), "Map");
      continue;
    }
    EXPECT_EQ(engine.active_scene(), "Game1");
    // The advert covers the screen alone: the loading card went when it opened.
    run("expect active Manger_base/panel_loading false\nexpect active AdScreen true\nwait 1.2\ntap AdScreen/Close\nframes 2");
    EXPECT_EQ(engine.active_scene(), "Map");
    run("expect active Manger_base/panel_loading false");
  }
}

TEST_F(AdsTest, TheBackKeyBelongsToTheAdvertWhileItShows) {
  store().set_int("step", 12);
  run("scene Game1\nwait 1");
  Manger_base::instance->Qut_btn(true);
  // During the countdown the key does nothing: no quit panel behind the advert.
  run("frames 2\nkey back\nframes 1\nexpect active AdScreen true\nexpect active Manger_base/panel_Qut false");
  // Once it may close, the key closes it, and the map comes with no panel over it.
  run("wait 1.2\nkey back\nframes 2\nexpect scene Map\nexpect active Manger_base/panel_Qut false");
  EXPECT_FALSE(game::Dialog::any_open());
}

TEST_F(AdsTest, NoLoadedInterstitialGoesStraightToTheMap) {
  store().set_int("step", 20);
  net->fill_rate = 0;
  run("scene Game1\nwait 1");
  Manger_base::instance->Qut_btn(true);
  run("frames 2\nexpect scene Map");
}

TEST_F(AdsTest, VideoHelpRunsTheSceneHelpOnlyWhenWatched) {
  run("scene Game2");
  AdsManger::instance->showVideo();  // not loaded yet
  run("expect active Manger_base/panel_no_video true\ntap Manger_base/panel_no_video/Card/Ok\nwait 1");
  EXPECT_TRUE(helps_run.empty());
  AdsManger::instance->showVideo();
  run("frames 1\nexpect active AdScreen true\nwait 1.2\ntap AdScreen/Close\nframes 1");
  ASSERT_EQ(helps_run.size(), 1u);
  EXPECT_EQ(helps_run[0], game::helps::Road::video);
  // A reward that arrives outside a puzzle scene changes nothing.
  run("scene Map");
  AdsManger::instance->finshVideo();
  EXPECT_EQ(helps_run.size(), 1u);
}

// A phone app in the background stands still; so does the game when its
// window is minimised or loses the focus: a video's countdown (and its
// reward) waits for the player to come back.
TEST_F(AdsTest, VideoCountdownWaitsWhileTheWindowIsInTheBackground) {
  run("scene Game2\nwait 1");
  AdsManger::instance->showVideo();
  run("frames 2\nexpect active AdScreen true\nwait 0.5");
  const std::string before = runner.find("AdScreen/Countdown")->get<Text>()->text;
  run("set focus false\nwait 30\nexpect active AdScreen/Close false");
  EXPECT_EQ(runner.find("AdScreen/Countdown")->get<Text>()->text, before);
  EXPECT_TRUE(helps_run.empty());
  run("set focus true\nwait 0.6\ntap AdScreen/Close\nframes 1");
  EXPECT_EQ(helps_run.size(), 1u);
}

// Every label the advert screen holds, read as the player sees it.
void labels_below(const Node& n, std::vector<std::string>& out) {
  if (const Text* t = n.get<Text>()) out.push_back(t->text);
  for (const auto& c : n.children()) labels_below(*c, out);
}

// A desktop game has no advertising network: what shows is the game's own
// card, in Arabic. The unit stays in the log, never on the screen, from the
// first frame through the countdown to the close.
TEST_F(AdsTest, TheAdvertShowsAHouseCardAndNeverItsUnit) {
  net->load_seconds = 0;
  std::set<std::string> titles;
  for (const HouseCard& tip : net->cards().tips) titles.insert(tip.title);
  ASSERT_GE(titles.size(), 2u) << "the shipped tips";
  std::set<std::string> seen;
  for (const bool rewarded : {false, false, true}) {
    SCOPED_TRACE(rewarded);
    const std::string unit = rewarded ? "lumo-test-rewarded-8642" : "lumo-test-interstitial-9753";
    auto ad = rewarded ? net->create_rewarded(unit) : net->create_interstitial(unit);
    ad->load(net->build_request());
    run("frames 1");
    ASSERT_TRUE(ad->loaded());
    ad->show();
    for (const char* moment : {"frames 1", "wait 1.2"}) {
      run(moment);
      const Node* screen = runner.find("AdScreen");
      ASSERT_NE(screen, nullptr);
      std::vector<std::string> labels;
      labels_below(*screen, labels);
      for (const std::string& l : labels) {
        EXPECT_FALSE(std::regex_search(l, std::regex("[A-Za-z]"))) << l;
        EXPECT_EQ(l.find(unit.substr(unit.size() - 4)), std::string::npos) << l;
      }
      const std::string title = runner.find("AdScreen/Card/Title")->get<Text>()->text;
      if (rewarded)
        EXPECT_EQ(title, net->cards().rewarded.title);
      else
        EXPECT_TRUE(titles.count(title)) << title;
      if (!rewarded) seen.insert(title);
    }
    EXPECT_TRUE(Log::get().contains(unit)) << "the log keeps the unit";
    run("tap AdScreen/Close\nframes 1\nexpect active AdScreen false");
  }
  EXPECT_EQ(seen.size(), 2u) << "two adverts in a row show two different tips";
}

// An advert set to show for no time at all still ends: it pays and offers
// its close button on its first frame, rather than standing for good.
TEST_F(AdsTest, AnAdvertOfNoSecondsEndsAtOnce) {
  net->load_seconds = 0;
  net->show_seconds = 0;
  run("scene Game2\nframes 1");
  AdsManger::instance->showVideo();
  run("frames 2\nexpect active AdScreen/Close true");
  EXPECT_EQ(helps_run.size(), 1u);
  run("tap AdScreen/Close\nframes 1\nexpect active AdScreen false");
}

TEST(HouseCards, ReadsTheLookAndTheCardsAndRefusesAListWithoutTips) {
  std::string why;
  const auto cards = HouseCards::parse(R"({"look": {"top": "#102030", "ink": "#000000"},
      "tips": [{"picture": "🎁", "title": "رموز الهدايا", "text": "اكتب الرمز"}, {"title": "بلا نص"}, 7],
      "rewarded": {"title": "مكافأتك", "text": "انتظر"}})",
                                       why);
  ASSERT_TRUE(cards) << why;
  EXPECT_EQ(cards->top, Color::hex("#102030"));
  EXPECT_EQ(cards->bottom, HouseCards{}.bottom) << "what is missing keeps its default";
  ASSERT_EQ(cards->tips.size(), 1u) << "a tip without a text, or no tip at all, is left out";
  EXPECT_EQ(cards->tips[0].picture, "🎁");
  EXPECT_EQ(cards->rewarded.title, "مكافأتك");
  for (const char* bad : {"not json", "[1, 2]", R"({"tips": []})", R"({"tips": [{"title": "وحده"}]})"}) {
    SCOPED_TRACE(bad);
    why.clear();
    EXPECT_FALSE(HouseCards::parse(bad, why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
