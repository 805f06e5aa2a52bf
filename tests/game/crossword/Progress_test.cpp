// The frontier step's solved squares in the store, and the level data the
// launcher refuses.
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "CrosswordFixture.h"

using namespace lumo;
using game::Chars;
using game::Manger1;

namespace {

// Checks two things around a crossword level: which solved squares reach the store and come back,
// and which level JSON the loader turns away. The progress tests play a small board through the
// fixture and read the "square" keys between steps, relying on the store surviving from one play()
// to the next. The refusal tests hand JSON straight to load_step, or go through the map, and read
// the outcome from the log, Manger1::w and the active scene.
class ProgressTest : public test::CrosswordFixture {};

// The three play() calls build on each other: the first writes squares 0 to 2, the second reads
// them back, and the third runs with those keys still stored.
TEST_F(ProgressTest, SolvedSquaresAreSavedPerQuestionAndRestoredOnlyOnTheFrontierStep) {
  play(test::kCross, 3, 3);
  tap_square(1);
  type_letters({test::kBeh, test::kHah});
  EXPECT_FALSE(store().has("square0")) << "nothing is saved before a question is solved";
  tap_btn(slot_of(test::kReh));
  for (int cell : {0, 1, 2}) EXPECT_EQ(store().get_int("square" + std::to_string(cell), 0), 1) << cell;
  EXPECT_FALSE(store().has("square3"));

  // A revealed letter waits for the next solved question.
  tap_square(3);
  // Square 0 of the top word (cells 0, 3, 6) is already solved, so the reveal lands on square 3.
  // Cell 6 stays empty, so the question is not solved and nothing is written.
  m().showChar();
  EXPECT_TRUE(sq(3).isSquareSolve);
  EXPECT_FALSE(store().has("square3"));

  // Back on the frontier step: the down word is restored, the lone revealed letter is lost.
  play(test::kCross, 3, 3);
  for (int cell : {0, 1, 2}) {
    EXPECT_TRUE(sq(cell).isSquareSolve) << cell;
    EXPECT_EQ(color_of(cell), base().green);
    EXPECT_EQ(sprite_of(cell), Sprite::d3_square);
    EXPECT_TRUE(sq(cell).isSetChar);
  }
  EXPECT_EQ(text_of(1), Chars::arr[test::kHah]);
  EXPECT_FALSE(sq(3).isSquareSolve);

  // The same keys on a replayed earlier step: nothing restored, nothing saved.
  play(test::kCross, 2, 3);
  // The store still holds 1 for square0 from the first play, so an unsolved square here shows that
  // step 2 ignores the keys of frontier step 3.
  EXPECT_FALSE(sq(0).isSquareSolve);
  tap_square(3);
  type_letters({test::kBeh, test::kAlef, test::kBeh});
  // Without a solved question the missing key below would prove nothing, so the test stops here if
  // the word was not accepted.
  ASSERT_TRUE(sq(3).isSquareSolve);
  EXPECT_FALSE(store().has("square3"));
}

// A stored frontier below 1 is taken as step 1: its progress is saved like
// any frontier step's.
TEST_F(ProgressTest, AFrontierStoredBelowOneSavesStepOne) {
  play(test::kCross, 1, 0);
  tap_square(1);
  type_letters({test::kBeh, test::kHah});
  tap_btn(slot_of(test::kReh));
  for (int cell : {0, 1, 2}) EXPECT_EQ(store().get_int("square" + std::to_string(cell), 0), 1) << cell;
  // The fallback is 1, so a result of 0 can only come from the stored key, neither removed nor
  // raised to 1.
  EXPECT_EQ(store().get_int("step", 1), 0) << "the stored value itself is left alone";
}

TEST_F(ProgressTest, LevelsThatBreakTheBoardAreRefusedNamingTheStep) {
  struct Case {
    const char* what;
    std::string json;
    // Only a fragment of the expected message; it may stand anywhere in the log line after the
    // fixed prefix.
    const char* error;
  };
  // One valid question over cells 0 and 1, shared by the rows whose fault lies elsewhere.
  const std::string ok_qus = R"("qus": [{"ans": [0, 1], "hint": "x"}])";
  // In the expected messages cells count from 0 but questions from 1, while JSON paths such as
  // qus[0] count from 0. The size check compares the entries with hh * vv: 2 * 1 needs two, and
  // with both sizes absent 7 * 7 needs 49.
  const Case cases[] = {
      {"malformed JSON", R"({"chars": [1, 2)", "parse error"},
      {"chars of the wrong kind", R"({"chars": "ab", "hh": 2, "vv": 1, )" + ok_qus + "}", "'chars' must be a list"},
      {"too few chars", R"({"chars": [1], "hh": 2, "vv": 1, )" + ok_qus + "}", "'chars' has 1 entries"},
      {"absent sizes mean 7 x 7", R"({"chars": [1, 2], )" + ok_qus + "}", "needs 49"},
      {"no columns", R"({"chars": [], "hh": 0, "vv": 1, )" + ok_qus + "}", "at least one column"},
      {"negative rows", R"({"chars": [], "hh": 2, "vv": -1, )" + ok_qus + "}", "at least one column and one row"},
      {"a letter id past the alphabet", R"({"chars": [1, 36], "hh": 2, "vv": 1, )" + ok_qus + "}",
       "cell 1 holds letter id 36"},
      {"a negative letter id other than -1", R"({"chars": [-2, 1], "hh": 2, "vv": 1, )" + ok_qus + "}",
       "cell 0 holds letter id -2"},
      {"an answer longer than the stand",
       R"({"chars": [0,1,2,3,5,6,7,8,9,10,11], "hh": 11, "vv": 1, "qus": [{"ans": [0,1,2,3,4,5,6,7,8,9,10], "hint": "x"}]})",
       "question 1 has 11 letters; the stand holds 10"},
      {"a question cell outside the board", R"({"chars": [1, 2], "hh": 2, "vv": 1, "qus": [{"ans": [0, 2], "hint": "x"}]})",
       "question 1 uses cell 2, outside the board"},
      {"a question on a blank cell",
       R"({"chars": [1, 2, -1], "hh": 3, "vv": 1, "qus": [{"ans": [0, 1, 2], "hint": "x"}]})",
       "question 1 uses cell 2, which is blank"},
      {"no questions", R"({"chars": [1, 2], "hh": 2, "vv": 1, "qus": []})", "no questions"},
      {"a letter no question passes", R"({"chars": [1, 2, 3], "hh": 3, "vv": 1, )" + ok_qus + "}",
       "cell 2 holds a letter but belongs to no question"},
      // What the compiler refuses, the game refuses too.
      {"a question repeated", R"({"chars": [1, 2], "hh": 2, "vv": 1, "qus": [{"ans": [0, 1], "hint": "x"}, {"ans": [0, 1], "hint": "y"}]})",
       "question 2 uses the same cells as question 1"},
      // 4294967299 would be 3 once cut to 32 bits, and 4294967297 letter id 1.
      {"a board size past 32 bits", R"({"chars": [1, 2, 3], "hh": 4294967299, "vv": 1, )" + ok_qus + "}",
       "'hh' must be an integer from -2147483648 to 2147483647"},
      {"a letter id past 32 bits", R"({"chars": [4294967297, 2], "hh": 2, "vv": 1, )" + ok_qus + "}",
       "'chars[0]' must be an integer from"},
      {"a cell index past 32 bits", R"({"chars": [1, 2], "hh": 2, "vv": 1, "qus": [{"ans": [4294967296, 1], "hint": "x"}]})",
       "'qus[0].ans[0]' must be an integer from"},
  };
  run("scene Map");
  // The refusal message takes its step number from here.
  base().now_step = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so a line logged by an earlier one cannot satisfy the search.
    Log::get().clear();
    // Starts empty, so that any letters found in it afterwards must have been written by the
    // refused load.
    Manger1::w = game::web_item1{};
    game::Step step;
    step.type = 1;
    step.json = c.json;
    EXPECT_FALSE(game::crossword::load_step(step, engine));
    bool said = false;
    // Prefix and fragment must meet in the same line, and the prefix must open it.
    for (const std::string& line : Log::get().lines())
      said |= line.find("error: step 7: crossword level refused: ") == 0 && line.find(c.error) != std::string::npos;
    EXPECT_TRUE(said) << testing::PrintToString(Log::get().lines());
    EXPECT_TRUE(Manger1::w.chars.empty()) << "the record is left as it was";
  }
}

// The stand holds ten letters: an answer of exactly ten fills it and is played.
TEST_F(ProgressTest, AnAnswerOfTenLettersFillsTheStandAndIsAccepted) {
  run("scene Map");
  base().now_step = 7;
  game::Step step;
  step.type = 1;
  step.json = R"({"chars": [0,1,2,3,5,6,7,8,9,10], "hh": 10, "vv": 1, "qus": [{"ans": [0,1,2,3,4,5,6,7,8,9], "hint": "x"}]})";
  EXPECT_TRUE(game::crossword::load_step(step, engine)) << testing::PrintToString(Log::get().lines());
  // Stops the test before qus[0] is read if no question was loaded.
  ASSERT_EQ(Manger1::w.qus.size(), 1u);
  EXPECT_EQ(Manger1::w.qus[0].ans.size(), 10u);
}

TEST_F(ProgressTest, ARefusedLevelKeepsThePlayerOnTheMap) {
  run("scene Main\ntap Main/Menu/Play\nframes 1\nexpect scene Map");
  game::Step& step1 = engine.find_one<game::WebsManger>()->Steps_parent().at(0);
  // Repeats cells 0 and 1 to reach 11 answer entries on a two-cell board, one more than the stand
  // holds. It is set before the tap because the tap launches the step.
  step1.json = R"({"chars": [1, 2], "hh": 2, "vv": 1, "qus": [{"ans": [0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0], "hint": "x"}]})";
  // The same tap and waits lead to Game1 when the level is good, so still being on Map means the
  // launch was refused, not merely pending.
  run("tap Map/Scroll/parent_btns/btn1\nwait 3\nframes 2\nexpect scene Map");
  EXPECT_TRUE(Log::get().contains("step 1: crossword level refused: question 1 has 11 letters"));
}

}  // namespace
