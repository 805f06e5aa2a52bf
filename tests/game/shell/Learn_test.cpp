/*
 * Checks the tutorial overlay: when a step brings one up, how repeated learn calls take it through
 * its panels and away, and how it sits over a running puzzle. The first fixture calls checkLearn
 * and learn itself; the second reaches the puzzle by taps, as a player would. The overlay outlives
 * the map scene that makes it, and isLearnMood has to be false again once it is gone.
 */
#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Manger_base.h"
#include "support/GameFixture.h"

using namespace lumo;
using game::LearnManger;
using game::Manger_base;

namespace {

class LearnTest : public test::GameFixture {
 protected:
  // Needs a loaded scene, since it goes through Manger_base::instance. Returns null for a step
  // without a tutorial, such as 2, so callers check the result before using it.
  LearnManger* start_step(int step) {
    Manger_base::instance->now_step = step;
    Manger_base::instance->checkLearn();
    run("frames 1");
    return engine.find_one<LearnManger>();
  }
  static bool shown(const Ref<Node>& p) { return p && p->active_self(); }
};

TEST_F(LearnTest, CrosswordTutorialShowsTwoPanelsThenGoesAndSurvivesTheSceneLoad) {
  run("scene Map");
  LearnManger* overlay = start_step(1);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(Manger_base::instance->isLearnMood);
  run("scene Game1");
  overlay = engine.find_one<LearnManger>();
  ASSERT_NE(overlay, nullptr) << "the overlay is made on the map and must reach the puzzle";
  overlay->learn(1);
  EXPECT_TRUE(shown(overlay->type1panel1));
  overlay->learn(1);
  EXPECT_FALSE(shown(overlay->type1panel1));
  EXPECT_TRUE(shown(overlay->type1panel2));
  overlay->learn(1);
  // The third call ends the two-panel tutorial; a frame runs so that the overlay is really gone
  // before the search.
  run("frames 1");
  EXPECT_EQ(engine.find_one<LearnManger>(), nullptr);
  EXPECT_FALSE(Manger_base::instance->isLearnMood);
}

TEST_F(LearnTest, TutorialStepsByConfigurationAndOnePanelTypes) {
  struct Case {
    int step, type;
    // A pointer to member lets each row name the panel field to read from whichever overlay the
    // loop has just created.
    Ref<Node> LearnManger::*panel;
  };
  const Case cases[] = {{5, 2, &LearnManger::type2panel},  {3, 4, &LearnManger::type4panel},
                        {9, 6, &LearnManger::type6panel},  {7, 7, &LearnManger::type7panel},
                        {19, 8, &LearnManger::type8panel}};
  run("scene Map");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    LearnManger* overlay = start_step(c.step);
    ASSERT_NE(overlay, nullptr);
    overlay->learn(c.type);
    EXPECT_TRUE(shown(overlay->*c.panel));
    // These types have a single panel, so the second call already closes the overlay.
    overlay->learn(c.type);
    run("frames 1");
    EXPECT_EQ(engine.find_one<LearnManger>(), nullptr);
  }
  EXPECT_EQ(start_step(2), nullptr);
  EXPECT_FALSE(Manger_base::instance->isLearnMood);
}

TEST_F(LearnTest, LeavingThePuzzleEndsTheTutorial) {
  run("scene Map");
  start_step(1);
  // Back opens the quit panel and Yes leaves for the map, with no learn call to close the
  // tutorial; leaving has to clear it.
  run("scene Game1\nkey back\ntap Manger_base/panel_Qut/Card/Yes\nframes 2\nexpect scene Map");
  EXPECT_EQ(engine.find_one<LearnManger>(), nullptr);
  EXPECT_FALSE(Manger_base::instance->isLearnMood);
  // A replay of the step teaches again.
  EXPECT_NE(start_step(1), nullptr);
}

}  // namespace

namespace {

struct FirstTip {
  int step;
  // The scene doubles as the test's name suffix, so it must be different in each row.
  const char *scene, *tip;
};

class LearnInGameTest : public test::GameFixture, public ::testing::WithParamInterface<FirstTip> {
 protected:
  void SetUp() override {
    game::register_game(engine);
    GameFixture::SetUp();
  }
};

// The first tip of a type stands clear of the bottom bar (the way out and
// the helps, which it is not about) and dims the bar instead: the bar's
// buttons show through, and a tap there does nothing while the tip shows.
TEST_P(LearnInGameTest, AFirstTipStandsClearOfTheBarAndDimsIt) {
  const FirstTip c = GetParam();
  run("scene Main\nset store step " + std::to_string(c.step) + "\ntap Main/Menu/Play\nframes 1\ntap Map/Scroll/parent_btns/btn" +
      std::to_string(c.step) + "\nwait 3\nframes 2\nexpect scene " + c.scene + "\nwait 1");
  const std::string tip = std::string("LearnManger/") + c.tip;
  run("expect active " + tip + " true");
  const WorldRect card = runner.find(tip)->world_rect();
  for (const char* bar : {"btn_quit", "panel_help"}) {
    const Node* b = runner.find(std::string(c.scene) + "/*" + bar);
    ASSERT_NE(b, nullptr) << bar;
    // Two different nodes are measured: the card may not overlap a bar button, while its Dim child
    // must.
    EXPECT_FALSE(card.overlaps(b->world_rect())) << bar;
    EXPECT_TRUE(b->world_rect().overlaps(runner.find(tip + "/Dim")->world_rect())) << bar;
  }
  run(std::string("tap ") + c.scene + "/*btn_quit\nframes 2\nexpect active Manger_base/panel_Qut false");
}

INSTANTIATE_TEST_SUITE_P(Types, LearnInGameTest,
                         ::testing::Values(FirstTip{5, "Game2", "type2panel"}, FirstTip{3, "Game4", "type4panel"},
                                           FirstTip{7, "Game7", "type7panel"}, FirstTip{19, "Game8", "type8panel"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
