#include <gtest/gtest.h>

#include <stdexcept>

#include "game/shell/LearnManger.h"
#include "StepsFixture.h"

using namespace lumo;
using game::Step;

namespace {

// What a puzzle type's load saw when the launcher called it.
struct Seen {
  int calls = 0;
  int type = 0, img_url = 0;
  std::string json, title, scene;
  int now_step = 0;
  bool overlay = false;
};

class LaunchTest : public test::StepsFixture {
 protected:
  // Registers a type whose load records what it was given and answers `ok`.
  void type(int code, Seen& seen, bool ok = true) {
    game::PuzzleType t = *game::shipped_type(code);
    t.load_step = [this, &seen, ok](const Step& s, Engine& e) {
      ++seen.calls;
      seen.type = s.type;
      seen.img_url = s.img_url;
      seen.json = s.json;
      seen.title = title();
      seen.scene = e.active_scene();
      seen.now_step = base().now_step;
      seen.overlay = e.find_one<game::LearnManger>() != nullptr;
      return ok;
    };
    game::register_type(std::move(t));
  }
  void drop_overlay() {
    if (auto* o = engine.find_one<game::LearnManger>()) o->node().destroy();
    run("frames 1");
  }
};

TEST_F(LaunchTest, EachTypeGetsItsStepTitleAndScene) {
  struct Case {
    int step, type;
    const char* title;
  };
  // The first step of each type in the catalogue; each is also a tutorial step.
  const Case cases[] = {
      {1, 1, "1 - الكلمات المتقاطعة"}, {5, 2, "5 - أحرف مبعثرة"},  {3, 4, "3 - أربع صور"},
      {9, 6, "9 - مقاطع أسئلة"},       {7, 7, "7 - لعبة الفرز"},   {19, 8, "19 - لعبة الترتيب"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Seen seen;
    type(c.type, seen);
    run("scene Map");
    EXPECT_EQ(title(), "") << "the map starts without a title";
    record(c.step).json = R"({"qus": [1, 2]})";
    record(c.step).img_url = 40 + c.step;
    EXPECT_TRUE(launcher().startStep(c.step));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.type, c.type);
    EXPECT_EQ(seen.img_url, 40 + c.step);
    EXPECT_EQ(seen.json, R"({"qus": [1, 2]})");
    // Before the load: the step number, the tutorial overlay and the title.
    EXPECT_EQ(seen.now_step, c.step);
    EXPECT_TRUE(seen.overlay);
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.scene, "Map");
    run("frames 2");
    EXPECT_EQ(engine.active_scene(), "Game" + std::to_string(c.type));
    EXPECT_EQ(title(), c.title) << "the title stays over the puzzle";
    EXPECT_NE(engine.find_one<game::LearnManger>(), nullptr) << "the overlay reaches the puzzle";
    drop_overlay();
    run("scene Map");
    EXPECT_EQ(title(), "") << "back on the map the title goes";
  }
}

TEST_F(LaunchTest, StepsThatCannotStartSayWhyAndLoadNothing) {
  Seen seen;
  type(4, seen);
  Seen refusing;
  type(1, refusing, /*ok=*/false);
  game::PuzzleType broken = *game::shipped_type(2);
  broken.load_step = [](const Step&, Engine&) -> bool { throw std::runtime_error("broken level"); };
  game::register_type(std::move(broken));
  run("scene Map");
  record(2).json = "";      // a step whose level is not written yet
  record(3).json = "{}";    // type 4, registered
  record(11).json = "{}";   // type 1, whose load refuses (a crossword without questions)
  record(14).json = "{}";   // type 2, whose load throws
  record(9).json = "{}";    // type 6, not registered
  record(10).type = 0;      // a record the catalogue refused

  struct Case {
    int step;
    const char* log;
    const char* title;  // what the title label holds afterwards
  };
  const Case cases[] = {
      {150, "step 150 has no record in the step catalogue", ""},
      {0, "step 0 has no record in the step catalogue", ""},
      {2, "step 2 has no level yet", ""},
      {9, "step 9 is of type 6, which no puzzle plays yet", ""},
      {10, "step 10 has no level: its catalogue record was refused", ""},
      {11, "step 11: its level was not loaded", "11 - الكلمات المتقاطعة"},
      {14, "step 14: loading its level failed: broken level", "14 - أحرف مبعثرة"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Log::get().clear();
    base().text_step_type->text.clear();
    EXPECT_FALSE(launcher().startStep(c.step));
    EXPECT_EQ(base().now_step, c.step) << "the step is recorded whatever follows";
    EXPECT_TRUE(Log::get().contains(c.log));
    EXPECT_EQ(title(), c.title);
    run("frames 2");
    EXPECT_EQ(engine.active_scene(), "Map");
  }
  EXPECT_EQ(seen.calls, 0);
  EXPECT_EQ(refusing.calls, 1);
}

TEST_F(LaunchTest, TappingStepOneStartsTheCrosswordAfterThreeSeconds) {
  Seen seen;
  type(1, seen);
  run("scene Main\ntap Main/Menu/Play\nframes 1\nexpect scene Map");
  record(1).json = R"({"qus": ["a"]})";
  run(R"(
tap Map/Scroll/parent_btns/btn1
wait 3
expect scene Game1
expect text Manger_base/text_step_type 1 - الكلمات المتقاطعة
)");
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(base().now_step, 1);
}

}  // namespace
