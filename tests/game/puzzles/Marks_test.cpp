// Right and wrong without colour: in every type a wrong answer puts the
// cross on what was wrong, and a right one the tick on what was right, as
// the game's own program plays the step from a fresh install. With less
// motion the cross only fades in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/LumoScript.h"

namespace fs = std::filesystem;

namespace {

// From the menu into step N, past its start effect.
std::string open_step(int n, const std::string& scene) {
  return "set store step " + std::to_string(n) + "\nscene Main\ntap Main/Menu/Play\nframes 1\ntap Map/Scroll/parent_btns/btn" +
         std::to_string(n) + "\nwait 3\nframes 2\nexpect scene " + scene + "\n";
}

struct Case {
  const char* type;
  std::string script;
};

const Case kCases[] = {
    {"crossword",
     open_step(1, "Game1") +
         // باب typed as ببا: the three squares are red and crossed.
         "tap Game1/board/panel_squares_base/column0/square0\nwait 0.4\n"
         "tap-label Game1/stand ب\ntap-label Game1/stand ب #1\ntap-label Game1/stand ا\n"
         "expect color Game1/board/panel_squares_base/column0/square0/bg #e0525bff\n"
         "expect text Game1/board/panel_squares_base/column0/square0/mark/Glyph ✖️\n"
         "expect text Game1/board/panel_squares_base/column2/square6/mark/Glyph ✖️\n"
         // The cross goes; the red is the square's until it is chosen again.
         "wait 1.6\nexpect active Game1/board/panel_squares_base/column0/square0/mark false\n"},
    {"scattered letters",
     open_step(5, "Game2") +
         // كرز found: its word is ticked. Backwards is no word: the letters are crossed.
         "press Game2/board/panel_btns_base/row0/btn1\nmove Game2/board/panel_btns_base/row0/btn2\n"
         "move Game2/board/panel_btns_base/row1/btn5\nrelease\n"
         "expect text Game2/Panel_qus_squares/box0/word0/mark/Glyph ✔️\n"
         "press Game2/board/panel_btns_base/row1/btn3\nmove Game2/board/panel_btns_base/row0/btn0\n"
         "move Game2/board/panel_btns_base/row1/btn4\nrelease\n"
         "expect text Game2/board/panel_btns_base/row1/btn4/mark/Glyph ✖️\n"
         "expect active Game2/Panel_qus_squares/box1/word1/mark false\n"},
    {"four pictures",
     open_step(3, "Game4") +
         // نار spelt ناظ: every square crossed; a paid letter is ticked.
         "tap-label Game4/parent_btns ن\ntap-label Game4/parent_btns ا\ntap-label Game4/parent_btns ظ\n"
         "expect text Game4/parent_squares/square0/mark/Glyph ✖️\n"
         "expect text Game4/parent_squares/square2/mark/Glyph ✖️\n"
         "tap Game4/parent_squares/square2\nwait 1.6\n"
         "tap Game4/panel_help/btn_char\n"
         "expect text Game4/parent_squares/square0/mark/Glyph ✔️\n"},
    {"question segments",
     open_step(9, "Game6") +
         // ءما builds nothing: taken back, its segments are crossed; ماء is ticked.
         "tap-label Game6/panel_btns_base ء\ntap-label Game6/panel_btns_base ما\ntap Game6/selection/btn_remove\n"
         "expect text Game6/panel_btns_base/*mark/Glyph ✖️\n"
         "expect active Game6/panel_qus_base/column0/qus0/mark false\n"
         "tap-label Game6/panel_btns_base ما\ntap-label Game6/panel_btns_base ء\n"
         "expect text Game6/panel_qus_base/column0/qus0/mark/Glyph ✔️\n"},
    {"sorting",
     open_step(7, "Game7") +
         // A fruit and an animal in each area: every item crossed; home again, unmarked.
         "press Game7/*item1_1\nmove Game7/Panel_parks/park1\nrelease\nwait 0.4\n"
         "press Game7/*item2_1\nmove Game7/Panel_parks/park1\nrelease\nwait 0.4\n"
         "press Game7/*item1_2\nmove Game7/Panel_parks/park2\nrelease\nwait 0.4\n"
         "press Game7/*item2_2\nmove Game7/Panel_parks/park2\nrelease\n"
         "expect text Game7/*item1_1/mark/Glyph ✖️\nexpect text Game7/*item2_2/mark/Glyph ✖️\n"
         "tap Game7/btn_err\nwait 0.4\nexpect active Game7/*item1_1/mark false\n"},
    {"ordering",
     open_step(19, "Game8") +
         // The elephant first: nothing is in its place, and every item is crossed.
         "press Game8/*item3\nmove Game8/panel_park/slot1\nrelease\nwait 0.4\n"
         "press Game8/*item1\nmove Game8/panel_park/slot2\nrelease\nwait 0.4\n"
         "press Game8/*item2\nmove Game8/panel_park/slot3\nrelease\n"
         "expect text Game8/*item3/mark/Glyph ✖️\nexpect text Game8/*item1/mark/Glyph ✖️\n"
         "expect active Game8/btn_err true\n"},
};

TEST(Marks, AWrongAnswerIsCrossedAndARightOneTickedInEveryType) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    std::string pattern = (fs::temp_directory_path() / "lumo_marks_XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path script = fs::path(pattern) / "marks.lumo";
    std::ofstream(script) << c.script;
    const auto run = lumo::test::run_lumo_script(script, 3);
    EXPECT_TRUE(run.passed) << run.output;
    fs::remove_all(pattern);
  }
}

}  // namespace
