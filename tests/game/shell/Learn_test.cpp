#include <gtest/gtest.h>

#include "game/shell/LearnManger.h"
#include "game/shell/Manger_base.h"
#include "support/GameFixture.h"

using namespace lumo;
using game::LearnManger;
using game::Manger_base;

namespace {

class LearnTest : public test::GameFixture {
 protected:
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
  run("frames 1");
  EXPECT_EQ(engine.find_one<LearnManger>(), nullptr);
  EXPECT_FALSE(Manger_base::instance->isLearnMood);
}

TEST_F(LearnTest, TutorialStepsByConfigurationAndOnePanelTypes) {
  struct Case {
    int step, type;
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
  run("scene Game1\nkey back\ntap Manger_base/panel_Qut/Card/Yes\nframes 2\nexpect scene Map");
  EXPECT_EQ(engine.find_one<LearnManger>(), nullptr);
  EXPECT_FALSE(Manger_base::instance->isLearnMood);
  // A replay of the step teaches again.
  EXPECT_NE(start_step(1), nullptr);
}

}  // namespace
