// Which segments build which answers: the search the loader, the level
// compiler and the autoplay player rely on, checked against the game's own
// rule that a build must not pass through another open answer.
#include <gtest/gtest.h>

#include <set>

#include "game/puzzles/question_segments/SegmentPlan.h"

using game::question_segments::Build;
using game::question_segments::dead_end;
using game::question_segments::plan_builds;

namespace {

// Plays the builds as the game would: every tap is checked against the open
// answers, each build must solve its own question at its last tap and no
// other question before, and no segment is used twice.
std::string replay(const std::vector<std::string>& texts, const std::vector<std::string>& answers,
                   const std::vector<Build>& builds) {
  std::vector<bool> solved(answers.size(), false);
  std::set<int> used;
  for (const Build& b : builds) {
    std::string selection;
    for (size_t i = 0; i < b.segments.size(); ++i) {
      const int s = b.segments[i];
      if (!used.insert(s).second) return "segment " + std::to_string(s) + " used twice";
      selection += texts[size_t(s)];
      bool matched = false;
      for (size_t q = 0; q < answers.size(); ++q)
        if (!solved[q] && answers[q] == selection) {
          solved[q] = true;
          matched = true;
        }
      if (matched != (i + 1 == b.segments.size())) return "the build of '" + answers[size_t(b.question)] + "' solves at tap " + std::to_string(i + 1);
    }
    if (!solved[size_t(b.question)]) return "'" + answers[size_t(b.question)] + "' is not solved by its build";
  }
  for (size_t q = 0; q < answers.size(); ++q)
    if (!solved[q]) return "'" + answers[q] + "' is never solved";
  return "";
}

TEST(SegmentPlan, FindsBuildsThatWinTheBoardWhenThereAreAny) {
  struct Case {
    const char* what;
    std::vector<std::string> texts, answers;
    bool found;
  } cases[] = {
      {"two pieces in either place", {"C", "AB"}, {"ABC"}, true},
      {"blanks and used segments are skipped", {"", "AB", "", "C"}, {"ABC"}, true},
      {"a piece missing", {"AB"}, {"ABC"}, false},
      {"two answers wanting one piece", {"AB", "C"}, {"ABC", "AB"}, false},
      // AB must be built first, or building ABC would stop at AB.
      {"an answer that starts another", {"AB", "C", "A", "B"}, {"ABC", "AB"}, true},
      {"one build for two questions", {"AB", "C"}, {"ABC", "XY", "ABC"}, false},
      {"one build for two questions, and the third", {"AB", "C", "XY"}, {"ABC", "XY", "ABC"}, true},
      {"an empty answer is never built", {"A"}, {""}, false},
      {"Arabic pieces", {"اب", "كت", "ب", "با"}, {"كتاب", "باب"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto plan = plan_builds(c.texts, c.answers, {});
    EXPECT_EQ(plan.found, c.found);
    EXPECT_FALSE(plan.gave_up);
    if (plan.found) {
      EXPECT_EQ(replay(c.texts, c.answers, plan.builds), "");
    }
  }
}

TEST(SegmentPlan, SolvedQuestionsNeedNoBuildAndStopNothing) {
  // With AB solved, building ABC may pass through it.
  const auto plan = plan_builds({"AB", "C"}, {"AB", "ABC"}, {true, false});
  ASSERT_TRUE(plan.found);
  ASSERT_EQ(plan.builds.size(), 1u);
  EXPECT_EQ(plan.builds[0].question, 1);
  EXPECT_EQ(plan.builds[0].segments, (std::vector<int>{0, 1}));
}

TEST(SegmentPlan, ManyEqualPiecesDoNotMakeTheSearchExplode) {
  // Forty interchangeable pieces and an answer they can never finish.
  std::vector<std::string> texts(40, "A");
  const auto plan = plan_builds(texts, {std::string(30, 'A') + "B"}, {});
  EXPECT_FALSE(plan.found);
  EXPECT_FALSE(plan.gave_up);
}

TEST(SegmentPlan, DeadEndsAreWaysOfPlayingThatStrandAnAnswer) {
  struct Case {
    const char* what;
    std::vector<std::string> texts, answers;
    bool stuck;
  } cases[] = {
      {"one way to play", {"كت", "اب", "شم", "س"}, {"كتاب", "شمس"}, false},
      // باب built as ب + اب takes the اب that كتاب needs.
      {"a second way to build an answer", {"كت", "اب", "با", "ب"}, {"كتاب", "باب"}, true},
      // BAD built as B+AD takes the AD that DAD needs.
      {"a build that takes another answer's piece", {"BA", "D", "B", "AD", "D"}, {"BAD", "DAD"}, true},
      {"equal pieces are interchangeable", {"AB", "AB", "C", "D"}, {"ABC", "ABD"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool gave_up = true;
    const auto path = dead_end(c.texts, c.answers, gave_up);
    EXPECT_FALSE(gave_up);
    EXPECT_EQ(path.has_value(), c.stuck);
  }
}

}  // namespace
