// The frontier step's found words in the store, and the level data the
// launcher refuses.
#include <gtest/gtest.h>

#include "ScatteredFixture.h"
#include "engine/store/Store.h"

using namespace lumo;
using game::Manger2;

namespace {

// Follows level data and progress across scene loads: found words go to the store under one key
// per word, and a later play() of the same step reads them back. The step number and the frontier
// passed to play() decide whether those keys count. The refusal tests skip play(), which takes
// only valid levels, and go through load_step() or a tap on the map instead.
class ProgressTest : public test::ScatteredFixture {};

// The words are found last one first, so the colours tell the order of finding from the word order
// used on restoring.
TEST_F(ProgressTest, FoundWordsAreSavedAndRestoredInWordOrderOnlyOnTheFrontierStep) {
  play(test::kRows, 3, 3);
  drag({8, 9, 10, 11});
  drag({0, 1, 2, 3});
  // This hint opens cell 4 and is not stored, so it must be gone after the reload.
  m().showChar();  // reveals the first letter of the middle word
  EXPECT_EQ(store().get_int("panel_Words2", 0), 1);
  EXPECT_EQ(store().get_int("panel_Words0", 0), 1);
  EXPECT_FALSE(store().has("panel_Words1"));
  EXPECT_EQ(bg(8), rotation(0));
  EXPECT_EQ(bg(0), rotation(1));

  // Back on the frontier step: both words, coloured in word order; the revealed letter is plain again.
  play(test::kRows, 3, 3);
  EXPECT_TRUE(word(0).shown());
  EXPECT_TRUE(word(2).shown());
  EXPECT_FALSE(word(1).shown());
  // The two colours have swapped: cell 0 had the second and cell 8 the first while playing.
  EXPECT_EQ(bg(0), rotation(0));
  EXPECT_EQ(bg(8), rotation(1));
  EXPECT_EQ(ink(8), Color::white());
  // Two restored words have used two colours, so the next word found takes the third.
  EXPECT_EQ(m().now_color_open, 2);
  EXPECT_FALSE(btn(4).isHintOpen);
  EXPECT_FALSE(btn(4).text->italic);
  EXPECT_TRUE(cues().empty() || cues().back() != "sounds/true_effect") << "restoring plays no cue";
  EXPECT_FALSE(base().won_panel->active_self());
  run("press " + btn_path(0) + "\nrelease");
  EXPECT_FALSE(btn(0).isBtnClicked) << "a restored word's cells cannot be taken";
  drag({4, 5, 6, 7});
  EXPECT_TRUE(base().won_panel->active_self());

  // The same keys on a replayed earlier step: nothing restored, nothing saved.
  store().set_int("panel_Words0", 1);
  // Step 2 lies behind frontier 4, so the key set above must be ignored and the new word must
  // leave none.
  play(test::kRows, 2, 4);
  EXPECT_FALSE(word(0).shown());
  drag({4, 5, 6, 7});
  EXPECT_TRUE(word(1).shown());
  EXPECT_FALSE(store().has("panel_Words1"));
}

// Each case pairs a level with a piece of the reason expected in the log. Words and steps are
// counted from 1 in these messages, cells from 0.
TEST_F(ProgressTest, LevelsThatBreakTheBoardAreRefusedNamingTheStep) {
  struct Case {
    const char* what;
    std::string json;
    const char* error;
  };
  // The shared start of a board of one row and two cells, for cases whose fault lies in the
  // letters or answers.
  const std::string two = R"("hh": 1, "vv": 2, )";
  // The cases keep the rest of the level plain so that the reason named is the one meant. In the
  // touching case, cells 0 and 2 are two columns apart on a single row, so the step between them
  // is refused though the word covers the whole board. The oversized board has an empty letter
  // list too, yet its size must be the reason given.
  const Case cases[] = {
      {"malformed JSON", R"({"chars": [1, 2)", "parse error"},
      {"short chars", R"({"hh": 2, "vv": 2, "chars": [1, 2, 3], "qus": [{"ans": [0, 1, 2]}]})", "'chars' has 3 entries"},
      {"absent chars mean 56 zeros, too few for the board", R"({"hh": 1, "vv": 2, "qus": []})", "no words"},
      {"a letter id past the alphabet", "{" + two + R"("chars": [1, 36], "qus": [{"ans": [0, 1]}]})",
       "cell 1 holds letter id 36"},
      {"a negative letter id other than -1", "{" + two + R"("chars": [-2, 1], "qus": [{"ans": [0, 1]}]})",
       "cell 0 holds letter id -2"},
      {"an answer cell outside the board", "{" + two + R"("chars": [1, 2], "qus": [{"ans": [0, 2]}]})",
       "word 1 uses cell 2, outside the board"},
      {"an answer cell on a blank cell", R"({"hh": 1, "vv": 3, "chars": [1, 2, -1], "qus": [{"ans": [0, 1, 2]}]})",
       "word 1 uses cell 2, which is blank"},
      {"a negative other than the space marker", "{" + two + R"("chars": [1, 2], "qus": [{"ans": [0, -2, 1]}]})",
       "word 1 holds -2"},
      {"a cell in two answers", "{" + two + R"("chars": [1, 2], "qus": [{"ans": [0, 1]}, {"ans": [1]}]})",
       "word 2 uses cell 1, which word 1 uses"},
      {"a cell twice in one answer", R"({"hh": 1, "vv": 3, "chars": [1, 2, 3], "qus": [{"ans": [0, 1, 0]}, {"ans": [2]}]})",
       "word 1 uses cell 0, which it already uses"},
      {"a cell in no answer", R"({"hh": 1, "vv": 3, "chars": [1, 2, 3], "qus": [{"ans": [0, 1]}]})",
       "cell 2 holds a letter but belongs to no word"},
      {"fewer than two cells", R"({"hh": 1, "vv": 1, "chars": [1], "qus": [{"ans": [0]}]})", "it needs at least two"},
      {"a word of space markers only", "{" + two + R"("chars": [1, 2], "qus": [{"ans": [0, 1]}, {"ans": [-3]}]})",
       "word 2 has no cells"},
      {"letters that do not touch", R"({"hh": 1, "vv": 3, "chars": [1, 2, 3], "qus": [{"ans": [0, 2, 1]}]})",
       "word 1 goes from cell 0 to cell 2, which do not touch"},
      {"a board too large for the screen", R"({"hh": 7, "vv": 7, "chars": [], "qus": []})", "at most 6 rows of 7"},
      {"no rows", R"({"hh": 0, "vv": 2, "chars": [], "qus": []})", "at least one row and one column"},
  };
  // The map brings up the Manger_base whose now_step supplies the 7 in each message.
  run("scene Map");
  base().now_step = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so a line left by an earlier refusal cannot satisfy this one.
    Log::get().clear();
    Manger2::web = game::web_item2{};
    Manger2::web.hh = 99;  // a mark: a refused level leaves the record as it was
    game::Step step;
    step.type = 2;
    step.json = c.json;
    // A refusal is a false return and a log line, with web untouched, so the level has to be
    // checked in full before it is stored.
    EXPECT_FALSE(game::scattered_letters::load_step(step, engine));
    bool said = false;
    for (const std::string& line : Log::get().lines())
      said |= line.find("error: step 7: scattered letters level refused: ") == 0 && line.find(c.error) != std::string::npos;
    EXPECT_TRUE(said) << testing::PrintToString(Log::get().lines());
    EXPECT_EQ(Manger2::web.hh, 99);
  }
}

// The same fault as the uncovered cell above, this time met by tapping the step's button.
TEST_F(ProgressTest, ARefusedLevelKeepsThePlayerOnTheMap) {
  run("scene Main\ntap Main/Menu/Play\nframes 1\nexpect scene Map");
  store().set_int("step", 8);
  run("scene Map");
  // Taken after the map is loaded again, so the edit lands on the steps this scene uses; index 7
  // is step 8.
  game::Step& step8 = engine.find_one<game::WebsManger>()->Steps_parent().at(7);
  step8.type = 2;
  step8.json = R"({"hh": 1, "vv": 3, "chars": [1, 2, 3], "qus": [{"ans": [0, 1]}]})";
  // The waits give a launch time to leave the map, so still being there means the level was
  // refused.
  run("tap Map/Scroll/parent_btns/btn8\nwait 3\nframes 2\nexpect scene Map");
  EXPECT_TRUE(Log::get().contains("step 8: scattered letters level refused: cell 2 holds a letter"));
}

}  // namespace
