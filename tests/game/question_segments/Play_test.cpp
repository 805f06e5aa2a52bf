// Playing the question segments through their scene: the selection in tap
// order, taking segments out, clearing, solving at once, one build for two
// questions, the columns of questions, and a board that goes quiet once won.
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "SegmentsFixture.h"

using namespace lumo;
using game::Manger6;

namespace {

// Plays small boards through the running scene and reads the outcome from the scene objects, the
// cue list and the store. play() has to come first in a test, because it puts the level into the
// shared web record and loads the scene that seg(), panel() and m() look into. Taps then go
// through the script runner as a finger's would, and a question's isSolved flag, its panel and the
// segments' state are checked against each other. The helpers tell a segment used by a build from
// a merely selected one, which stays on the board with another background colour.
class PlayTest : public test::SegmentsFixture {
 protected:
  // A used segment hides its text and disables its button while its own node stays active, so it
  // still holds its place in the row. Checking on_board() alone would also accept a blank.
  bool used(int k) {
    game::Btn6& b = seg(k);
    return !b.on_board() && !b.button->enabled() && !b.artext->node().active_self() && b.node().active_self();
  }
  Color face(int k) { return seg(k).background->color; }
};

TEST_F(PlayTest, TheSelectionJoinsInTapOrderAndSolvesAtTheTapThatCompletesAnAnswer) {
  struct Case {
    const char* what;
    std::vector<int> taps;
    // Counts taps, not segments: in {0, 2, 1, 2} the fourth tap takes X out again, and that
    // removal completes ABC, so the value is 4.
    int solved_at;               // the tap (from 1) that solves "ABC"; 0 for none
    std::string selection_left;  // what stays selected afterwards
  };
  const Case cases[] = {
      {"AB then C", {0, 1}, 2, ""},
      {"C then AB builds CAB", {1, 0}, 0, "CAB"},
      {"A then BC: any pieces that join to the answer", {4, 5}, 2, ""},
      {"AB, X, C: X in the way", {0, 2, 1}, 0, "ABXC"},
      {"taking X out of AB, X, C leaves ABC", {0, 2, 1, 2}, 4, ""},
      {"a longer selection: the tap after the answer starts anew", {0, 1, 2}, 2, "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // play() starts step 3 as the frontier, where a saved qus0 would be restored and the next case
    // would begin already solved.
    store().delete_all();  // no progress of the case before
    play(test::kAbc);
    // The cue list keeps growing over the cases, so the later checks compare with this count and
    // not with zero.
    const size_t trues = count_cue("sounds/true_effect");
    for (size_t i = 0; i < c.taps.size(); ++i) {
      tap({c.taps[i]});
      // Checked after every tap, so solving too early fails as well as solving too late. With
      // solved_at 4 the flag must be false after taps 1 to 3 and true after tap 4; with 0 it must
      // stay false.
      EXPECT_EQ(web().qus[0].isSolved, c.solved_at != 0 && int(i) + 1 >= c.solved_at) << "after tap " << i + 1;
    }
    EXPECT_EQ(m().built_answer(), c.selection_left);
    EXPECT_EQ(clear_shown(), !c.selection_left.empty());
    if (c.solved_at) {
      EXPECT_EQ(answer_shown(0), "ABC");
      EXPECT_EQ(answer_color(0), Color::black());
      EXPECT_TRUE(solved_mark(0));
      EXPECT_EQ(store().get_int("qus0", 0), 1) << "saved at once";
      EXPECT_EQ(count_cue("sounds/true_effect"), trues + 1);
      // The pieces used leave gaps; the others stay as they were.
      const std::vector<int> pieces = c.taps[0] == 4 ? std::vector<int>{4, 5} : std::vector<int>{0, 1};
      for (int k : pieces) EXPECT_TRUE(used(k)) << k;
      EXPECT_TRUE(seg(2).on_board());
      // X keeps the selected colour only in the case that taps it after the answer. Where it was
      // tapped twice, or not at all, it must be white again.
      EXPECT_EQ(face(2), c.selection_left == "X" ? base().select2 : Color::white());
    } else {
      EXPECT_EQ(answer_shown(0), "***");
      EXPECT_FALSE(solved_mark(0));
      EXPECT_EQ(count_cue("sounds/true_effect"), trues) << "a wrong selection is never signalled";
      for (int k : c.taps) EXPECT_EQ(face(k), seg(k).isBtnClicked ? base().select2 : Color::white()) << k;
    }
  }
}

TEST_F(PlayTest, TheLineShowsTheSegmentsInTapOrderEachAfterASpace) {
  play(test::kAbc);
  EXPECT_EQ(line(), "");
  tap({1});
  // The separator goes before each text, so even a single segment shows with a leading space.
  // built_answer() joins the same segments without spaces.
  EXPECT_EQ(line(), " C");
  EXPECT_EQ(last_cue(), "sounds/click_btn");
  tap({0, 2});
  EXPECT_EQ(line(), " C AB X");
  EXPECT_TRUE(m().select_text->right_to_left) << "read right to left: the first segment tapped shows at the right";
  tap({0});  // out again: the others keep their order
  EXPECT_EQ(line(), " C X");
  EXPECT_EQ(last_cue(), "sounds/click_square");
  EXPECT_FALSE(seg(0).isBtnClicked);
  EXPECT_EQ(face(0), Color::white());
}

TEST_F(PlayTest, ClearingDropsTheWholeSelection) {
  play(test::kAbc);
  // The order matters: C, CAB and CABX match no answer on the way. Starting with 0, 1 would solve
  // ABC and leave nothing but X to clear.
  tap({1, 0, 2});
  ASSERT_TRUE(clear_shown());
  clear();
  for (int k : {0, 1, 2}) {
    EXPECT_FALSE(seg(k).isBtnClicked) << k;
    EXPECT_EQ(face(k), Color::white()) << k;
    EXPECT_TRUE(seg(k).on_board()) << k;
  }
  EXPECT_EQ(line(), "");
  EXPECT_EQ(m().built_answer(), "");
  EXPECT_FALSE(clear_shown());
  EXPECT_EQ(last_cue(), "sounds/false_effect");
  EXPECT_FALSE(web().qus[0].isSolved) << "the empty selection matches nothing";
  // The same segments must still build the answer, which shows that clearing gave them back and
  // left nothing in the selection.
  tap({0, 1});
  EXPECT_TRUE(web().qus[0].isSolved);
}

TEST_F(PlayTest, BlankSegmentsCannotBeTapped) {
  play(test::kAbc);
  const size_t before = cues().size();
  tap({3, 7});
  EXPECT_FALSE(seg(3).isBtnClicked);
  EXPECT_TRUE(m().selected_btns.empty());
  EXPECT_EQ(cues().size(), before);
  EXPECT_EQ(seg(3).artext->text, "");
}

TEST_F(PlayTest, OneBuildSolvesEveryQuestionWithThatAnswer) {
  // Questions 0 and 2 share the answer ABC, but the board has pieces for it only once, so the step
  // can be won only if one build solves both.
  play(test::segments_level({{"AB", "C", "Q"}}, {{"one", "ABC"}, {"two", "Q"}, {"three", "ABC"}}));
  tap({0, 1});
  EXPECT_TRUE(web().qus[0].isSolved);
  EXPECT_TRUE(web().qus[2].isSolved);
  EXPECT_EQ(answer_shown(2), "ABC");
  EXPECT_EQ(count_cue("sounds/true_effect"), 2u) << "one cue per question solved";
  EXPECT_TRUE(seg(2).on_board()) << "the pieces are used once";
  EXPECT_FALSE(shown(base().won_panel));
  tap({2});
  EXPECT_TRUE(shown(base().won_panel));
}

TEST_F(PlayTest, QuestionsFillOneColumnUpToThreeAndTheRestGoToASecond) {
  // One column is tried with 1 question and full with 3; 4 is the first count that needs a second
  // column, and 6 fills both.
  for (int count : {1, 3, 4, 6}) {
    SCOPED_TRACE(count);
    std::vector<std::pair<std::string, std::string>> qus;
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < count; ++i) {
      const std::string letter(1, char('A' + i));
      qus.emplace_back("question " + std::to_string(i), letter);
      // A new row starts as three blanks, because segments_level() takes the row width from the
      // first row. Four questions give A, B, C and then D with two blanks.
      if (i % 3 == 0) rows.push_back({"", "", ""});
      rows.back()[size_t(i % 3)] = letter;
    }
    play(test::segments_level(rows, qus));
    const int columns = count > 3 ? 2 : 1;
    ASSERT_EQ(m().columns.size(), size_t(columns));
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(panel(i).node().parent(), m().columns[i < 3 ? 0 : 1].get()) << "question " << i;
    EXPECT_EQ(m().columns[0]->child_count(), size_t(std::min(count, 3)));
    run("frames 1");
    const WorldRect first = m().columns[0]->world_rect();
    EXPECT_EQ(panel(0).text_qus->text, "question 0");
    if (columns == 2) {
      const WorldRect second = m().columns[1]->world_rect();
      // The first column's left edge must lie past the second one's right edge, with one unit
      // allowed for rounding.
      EXPECT_GT(first.x, second.x + second.w - 1) << "the first column stands at the right";
      // World y grows upwards, so the top edge is y plus the height.
      const auto top = [&](int q) { return panel(q).node().world_rect().y + panel(q).node().world_rect().h; };
      EXPECT_NEAR(top(3), top(0), 1) << "question 3 heads the second column, level with question 0";
      EXPECT_GT(panel(0).node().world_rect().x, panel(3).node().world_rect().x);
    } else {
      EXPECT_GT(first.w, 300) << "one column takes the width";
    }
  }
}

TEST_F(PlayTest, OnceWonTheBoardTakesNoMoreInputAndNothingIsSavedAfterTheStepCloses) {
  play(test::kAbc);
  // AB and C solve the first question, X and Y the second, so the last tap wins and moves the
  // frontier from 3 to 4.
  tap({0, 1, 2, 6});
  ASSERT_TRUE(shown(base().won_panel));
  EXPECT_EQ(store().get_int("step", 0), 4);
  EXPECT_FALSE(store().has("qus0")) << "the solved step's keys are wiped";
  EXPECT_FALSE(store().has("btn0"));

  const size_t before = cues().size();
  // click() is called on the segment directly, so the refusal has to come from the board's own
  // rules and not from the panel lying over it.
  seg(4).click();  // under the win panel a finger cannot reach it; the rules refuse it as well
  m().removeSelect();
  m().useCoins();
  m().showChar();
  EXPECT_FALSE(seg(4).isBtnClicked);
  EXPECT_EQ(cues().size(), before);
  EXPECT_EQ(game::CoinsManger::instance->coins, 100);
  EXPECT_FALSE(store().has("qus0"));
}

TEST_F(PlayTest, WinningTheLastStepLeavesNoProgressOfItBehind) {
  // On the last step the frontier stays where it is, so anything saved
  // after the wipe would come back as a board that can never be won again.
  play(test::kAbc, 100, 100);
  tap({0, 1});
  // Makes sure the key really was written first; otherwise its absence after the win would prove
  // nothing about the wipe.
  ASSERT_EQ(store().get_int("qus0", 0), 1);
  tap({2, 6});
  run("expect scene finsh");  // loaded at the end of the winning tap's frame
  EXPECT_FALSE(store().has("qus0"));
  EXPECT_FALSE(store().has("qus1"));
  EXPECT_FALSE(store().has("btn0"));
  EXPECT_EQ(store().get_int("step", 0), 100);
}

}  // namespace
