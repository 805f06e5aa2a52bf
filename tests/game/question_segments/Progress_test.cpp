// The frontier step's solved questions and used segments in the store, and
// the level data the launcher refuses.
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "SegmentsFixture.h"

using namespace lumo;
using game::Manger6;

namespace {

// Checks what survives between two runs of a level, then what happens to level data that cannot be
// played. For the first, play() is called twice on the same text: it replaces the web record and
// reloads the scene, so anything solved afterwards can only have come from the store. For the
// second, load_step() is called directly with bad JSON, and once more by way of the map's own
// button. Both read the reason for the refusal from the log.
class ProgressTest : public test::SegmentsFixture {};

TEST_F(ProgressTest, SolvedQuestionsAndUsedSegmentsComeBackOnTheFrontierStepHalfAnswersDoNot) {
  // Three questions, two solved by builds and one half shown.
  const std::string level = test::segments_level({{"AB", "C", "X", ""}, {"A", "BC", "Y", "Q"}},
                                                 {{"one", "ABC"}, {"two", "XY"}, {"three", "Q"}});
  play(level, 3, 3);
  // Place 3 is blank and will be saved as gone, but only along with the first solved question, not
  // when the level starts.
  EXPECT_FALSE(store().has("btn3")) << "nothing is saved before a question is solved";
  tap({4, 5});
  tap({2, 6});
  // With the first two questions solved, the help goes to the third. Half of one letter rounds
  // down to none, so only the dots show.
  m().showChar();
  ASSERT_EQ(answer_shown(2), "..") << "half of one letter is none of it";
  tap({0});  // a selection is not saved either
  for (const char* key : {"qus0", "qus1", "btn2", "btn3", "btn4", "btn5", "btn6"})
    EXPECT_EQ(store().get_int(key, 0), 1) << key << ": solved, used or blank";
  // Open questions and free segments get no key at all, not a key holding 0.
  for (const char* key : {"qus2", "btn0", "btn1", "btn7"}) EXPECT_FALSE(store().has(key)) << key;

  play(level, 3, 3);
  for (int q : {0, 1}) {
    EXPECT_TRUE(web().qus[size_t(q)].isSolved) << q;
    EXPECT_EQ(answer_color(q), Color::black()) << q;
    EXPECT_TRUE(solved_mark(q)) << q;
  }
  EXPECT_EQ(answer_shown(0), "ABC");
  EXPECT_EQ(answer_shown(2), "*") << "the half answer is back to its mask";
  EXPECT_NE(answer_color(2), base().green);
  EXPECT_FALSE(web().qus[2].isHintOpen);
  for (int k : {2, 4, 5, 6}) {
    EXPECT_FALSE(seg(k).on_board()) << k;
    EXPECT_FALSE(seg(k).artext->node().active_self()) << k;
  }
  // Segment 0 was selected when the level was left, and it comes back free like the two that were
  // never touched.
  for (int k : {0, 1, 7}) EXPECT_TRUE(seg(k).on_board()) << k;
  EXPECT_FALSE(seg(3).on_board()) << "a blank stays blank";
  EXPECT_TRUE(m().selected_btns.empty());
  EXPECT_FALSE(shown(base().won_panel)) << "restoring never wins";

  // The same keys on a replayed earlier step: nothing restored, nothing saved.
  store().delete_all();
  store().set_int("step", 5);
  // Planted by hand: step 3 is played with the frontier at 5, so this key belongs to another step
  // and must not solve the first question here.
  store().set_int("qus0", 1);
  play(level, 3, 5);
  EXPECT_FALSE(web().qus[0].isSolved);
  tap({2, 6});
  EXPECT_TRUE(web().qus[1].isSolved);
  EXPECT_FALSE(store().has("qus1"));
  // On the frontier a solve also saves the blank at place 3, so its missing key shows that the
  // segments were not saved either.
  EXPECT_FALSE(store().has("btn3"));
}

TEST_F(ProgressTest, LevelsThatCannotBePlayedAreRefusedNamingTheStep) {
  struct Case {
    const char* what;
    std::string json;
    const char* error;
  };
  const std::string qus = R"("qus": [{"qus": "q", "ans": "AB"}])";
  // The error is a fragment that must appear in the message. A board needs hh times vv texts, so 2
  // by 2 with three is short. With 1 by 1 only "A" is on the board and AB cannot be built, though
  // "B" is listed. In the last case AB and CB each could be built alone, but both need the single
  // B.
  const Case cases[] = {
      {"malformed JSON", R"({"hh": 1, "vv": 2)", "parse error"},
      {"an answer of the wrong kind", R"({"hh": 1, "vv": 1, "chars": ["A"], "qus": [{"qus": "q", "ans": 5}]})",
       "'qus[0].ans' must be a text"},
      {"short chars", R"({"hh": 2, "vv": 2, "chars": ["A", "B", ""], )" + qus + "}", "'chars' has 3 segments"},
      {"absent sizes", R"({"chars": ["A", "B"], )" + qus + "}", "the board has 0 rows"},
      {"rows that do not fit", R"({"hh": 7, "vv": 1, "chars": ["A","B","","","","",""], )" + qus + "}",
       "the board has 7 rows"},
      {"a row that does not fit", R"({"hh": 1, "vv": 6, "chars": ["A","B","","","",""], )" + qus + "}",
       "6 segments in a row"},
      {"no questions", R"({"hh": 1, "vv": 2, "chars": ["A", "B"], "qus": []})", "no questions"},
      {"more questions than two columns hold",
       R"({"hh": 1, "vv": 1, "chars": ["A"], "qus": [{"qus":"1","ans":"A"},{"qus":"2","ans":"A"},{"qus":"3","ans":"A"},
          {"qus":"4","ans":"A"},{"qus":"5","ans":"A"},{"qus":"6","ans":"A"},{"qus":"7","ans":"A"}]})",
       "7 questions"},
      {"an empty answer", R"({"hh": 1, "vv": 2, "chars": ["A", "B"], "qus": [{"qus": "q", "ans": ""}]})",
       "question 1 has an empty answer"},
      {"an answer missing", R"({"hh": 1, "vv": 2, "chars": ["A", "B"], "qus": [{"qus": "q"}]})",
       "question 1 has an empty answer"},
      {"a question without text", R"({"hh": 1, "vv": 2, "chars": ["A", "B"], "qus": [{"ans": "AB"}]})",
       "question 1 has no text"},
      {"pieces past the board do not count", R"({"hh": 1, "vv": 1, "chars": ["A", "B"], )" + qus + "}",
       "no choice of segments builds the answer of question 1"},
      {"two answers wanting one piece",
       R"({"hh": 1, "vv": 3, "chars": ["A", "B", "C"], "qus": [{"qus": "1", "ans": "AB"}, {"qus": "2", "ans": "CB"}]})",
       "the answers cannot all be built"},
  };
  run("scene Map");
  // The message takes its step number from here, so 7 must appear in the log line.
  base().now_step = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::get().clear();
    // Emptied before each case, so a question found in it afterwards could only have been written
    // by the refused load.
    Manger6::web = game::web_item6{};
    game::Step step;
    step.type = 6;
    step.json = c.json;
    EXPECT_FALSE(game::question_segments::load_step(step, engine));
    bool said = false;
    // The prefix must open the line and the reason must be in that same line, so two unrelated
    // messages cannot pass together.
    for (const std::string& l : Log::get().lines())
      said |= l.find("error: step 7: question segments level refused: ") == 0 && l.find(c.error) != std::string::npos;
    EXPECT_TRUE(said) << testing::PrintToString(Log::get().lines());
    EXPECT_TRUE(Manger6::web.qus.empty()) << "the record is left as it was";
  }
}

TEST_F(ProgressTest, ARefusedLevelKeepsThePlayerOnTheMap) {
  store().set_int("step", 9);
  run("scene Main\ntap Main/Menu/Play\nframes 1\nexpect scene Map");
  // The list counts from 0, so step 9 is at index 8. It is held by reference because the map must
  // launch the changed text, not a copy of it.
  game::Step& step9 = engine.find_one<game::WebsManger>()->Steps_parent().at(8);
  ASSERT_EQ(step9.type, 6);
  step9.json = R"({"hh": 1, "vv": 2, "chars": ["A"], "qus": [{"qus": "q", "ans": "A"}]})";
  // The wait and the extra frames give a launch time to happen, so still being on the map means
  // the level was turned down.
  run("tap Map/Scroll/parent_btns/btn9\nwait 3\nframes 2\nexpect scene Map");
  EXPECT_TRUE(Log::get().contains("step 9: question segments level refused: 'chars' has 1 segments"));
}

}  // namespace
