// Revealed squares kept for the frontier step, the tutorial of step 3, and
// the level data the launcher refuses.
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "FourPicturesFixture.h"
#include "game/shell/LearnManger.h"

using namespace lumo;
using game::Manger4;

namespace {

class ProgressTest : public test::FourPicturesFixture {};

// "ناسبن": five squares, so two reveals and three typed letters fit.
const char* kFive = R"({"ans": [23, 0, 28, 26, 23], "btns": [23, 0, 28, 26, 23, 22, 10, 34, 24, 25, 27, 12]})";

TEST_F(ProgressTest, OnlyRevealedSquaresAreKeptAndOnlyOnTheFrontierStep) {
  play(kFive, 4, 4);
  // The reveals put ن and ا in squares 0 and 1 straight from the answer and leave buttons 0 and 1
  // free, so the three typed letters land in squares 2 to 4.
  tap_help();
  tap_help();
  tap_btn(2);
  tap_btn(3);
  tap_btn(5);  // a wrong last letter: the word is full and red, not won
  ASSERT_EQ(word(), "ناسبم");
  // Leaving for the map ends the scene while its row is full and wrong, so the save made on the
  // way out has to tell revealed squares from typed ones.
  run("scene Map");
  EXPECT_EQ(store().get_int("square0", 0), 1);
  EXPECT_EQ(store().get_int("square1", 0), 1);
  // has() is asked here because get_int with default 0 could not tell a missing key from a stored
  // 0.
  for (int i = 2; i < 5; ++i) EXPECT_FALSE(store().has("square" + std::to_string(i))) << "typed letters are not kept";

  // Nothing clears the store in between: this second run must find square0 and square1 as the
  // first one left them.
  play(kFive, 4, 4);
  EXPECT_EQ(word(), "نا___");
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(sq(i).isCharShown) << i;
    // -2 marks a revealed square with no button behind it; an emptied square holds -1, and a typed
    // one holds the index of its button.
    EXPECT_EQ(sq(i).id_btn_link, -2) << i;
    EXPECT_EQ(color_of(i), base().green) << i;
  }
  for (int id = 0; id < 12; ++id) EXPECT_TRUE(btn(id).free()) << "restored letters use no button";
  tap_btn(2);
  EXPECT_EQ(word(), "ناس__") << "typing goes on after the restored squares";

  // The same keys on an earlier, solved step: it starts fresh.
  play(kFive, 3, 4);
  EXPECT_EQ(word(), "_____");
}

TEST_F(ProgressTest, StepThreeTeachesTheTypeFromAFreshInstall) {
  // The store must have no step yet, or the test would not start from a fresh install; the
  // frontier is then set by hand before the map opens.
  run("scene Main\nexpect no-store step");
  store().set_int("step", 3);  // the player has solved the two crosswords before it
  // Unlike play(), this goes through the map's own button, so the launcher loads the step's real
  // level and pictures. The wait lets the start effect pass before the scene is checked.
  run("tap Main/Menu/Play\nframes 1\ntap Map/Scroll/parent_btns/btn3\nwait 3\nframes 2\nexpect scene Game4");
  EXPECT_EQ(base().now_step, 3);
  EXPECT_EQ(base().text_step_type->text, "3 - أربع صور");
  game::LearnManger* overlay = engine.find_one<game::LearnManger>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(shown(overlay->type4panel)) << "the tip shows once the board is ready";
  EXPECT_TRUE(base().isLearnMood);
  ASSERT_FALSE(m().squares.empty());
  for (size_t k = 0; k < 4; ++k) EXPECT_FALSE(Manger4::myTexture[k].empty()) << "picture " << k + 1;

  tap_btn(0);
  EXPECT_EQ(engine.find_one<game::LearnManger>(), nullptr) << "the first letter ends the tutorial";
  EXPECT_FALSE(base().isLearnMood);
  // The letter comes from the button's own id, as the shipped level is not spelled out here. The
  // prefix is cut by the byte length of the square's text, because an Arabic letter takes two
  // bytes in UTF-8.
  EXPECT_EQ(word().substr(0, text_of(0).size()), game::Chars::arr[size_t(btn(0).num_char)]);
}

TEST_F(ProgressTest, LevelsThatBreakTheBoardAreRefusedNamingTheStep) {
  // The error field is a fragment looked for inside the logged line, not the whole message.
  struct Case {
    const char* what;
    std::string json;
    const char* error;
  };
  // A valid set of twelve buttons, so the cases using it fail for their answer alone. It shows
  // letter 26 twice, letter 0 once and letter 11 not at all, which the last two cases count on.
  const std::string twelve = "[26, 28, 0, 22, 26, 23, 10, 34, 24, 25, 27, 12]";
  // Messages number buttons from 0 but answer letters from 1: in [26, 40] the bad id 40 is "letter
  // 2".
  const Case cases[] = {
      {"malformed JSON", R"({"ans": [1, 2)", "parse error"},
      {"letters of the wrong kind", R"({"ans": "باب", "btns": )" + twelve + "}", "'ans' must be a list"},
      {"no buttons given", R"({"ans": [26]})", "'btns' has 0 entries; the scene has 12"},
      {"one button short", R"({"ans": [26], "btns": [26, 28, 0, 22, 26, 23, 10, 34, 24, 25, 27]})", "'btns' has 11"},
      {"one button too many", R"({"ans": [26], "btns": [26, 28, 0, 22, 26, 23, 10, 34, 24, 25, 27, 12, 1]})",
       "'btns' has 13"},
      {"a button past the alphabet", R"({"ans": [26], "btns": [26, 28, 0, 22, 26, 23, 10, 34, 24, 25, 27, 36]})",
       "button 11 shows letter id 36"},
      {"a negative button", R"({"ans": [26], "btns": [-1, 28, 0, 22, 26, 23, 10, 34, 24, 25, 27, 12]})",
       "button 0 shows letter id -1"},
      {"an empty answer", R"({"ans": [], "btns": )" + twelve + "}", "the answer 'ans' is empty"},
      {"no answer at all", R"({"btns": )" + twelve + "}", "the answer 'ans' is empty"},
      {"an answer longer than the buttons",
       R"({"ans": [26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26], "btns": )" + twelve + "}",
       "the answer has 13 letters"},
      {"an answer letter past the alphabet", R"({"ans": [26, 40], "btns": )" + twelve + "}",
       "letter 2 of the answer is letter id 40"},
      {"an answer letter no button shows", R"({"ans": [26, 11], "btns": )" + twelve + "}",
       "the answer needs خ (letter id 11) 1 time(s), the buttons show it 0"},
      {"a letter needed more often than shown", R"({"ans": [0, 0], "btns": )" + twelve + "}",
       "the answer needs ا (letter id 0) 2 time(s), the buttons show it 1"},
  };
  run("scene Map");
  base().now_step = 7;
  // The record is static and may still hold a level from an earlier play, so it is emptied first;
  // buttons found in it later could only come from a refused load.
  Manger4::w = game::web_item4{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so a line logged by an earlier one cannot pass for this one's.
    Log::get().clear();
    game::Step step;
    step.type = 4;
    step.json = c.json;
    EXPECT_FALSE(game::four_pictures::load_step(step, engine));
    bool said = false;
    for (const std::string& line : Log::get().lines())
      said |= line.find("error: step 7: four pictures level refused: ") == 0 && line.find(c.error) != std::string::npos;
    EXPECT_TRUE(said) << testing::PrintToString(Log::get().lines());
    EXPECT_TRUE(Manger4::w.btns.empty()) << "the record is left as it was";
  }
}

TEST_F(ProgressTest, ARefusedLevelKeepsThePlayerOnTheMap) {
  run("scene Main");
  store().set_int("step", 3);
  run("tap Main/Menu/Play\nframes 1\nexpect scene Map");
  // The list counts from 0, so index 2 is step 3. It is taken by reference so that the edit below
  // reaches the level the map will launch.
  game::Step& step3 = engine.find_one<game::WebsManger>()->Steps_parent().at(2);
  // The answer is playable, but three buttons are given where the scene has twelve.
  step3.json = R"({"ans": [26, 0, 26], "btns": [26, 28, 0]})";
  run("tap Map/Scroll/parent_btns/btn3\nwait 3\nframes 2\nexpect scene Map");
  EXPECT_TRUE(Log::get().contains("step 3: four pictures level refused: 'btns' has 3 entries"));
}

}  // namespace
