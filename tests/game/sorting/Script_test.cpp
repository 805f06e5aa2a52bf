// Step 7 played from a fresh install by the game's own program, headless,
// through the script in this folder, dragging as a finger would.
#include <gtest/gtest.h>

#include "support/LumoScript.h"

namespace {

// The script names items by their group, so it must win whatever order the shuffle gives.
class SortingScript : public ::testing::TestWithParam<int> {};

TEST_P(SortingScript, StepSevenIsWonByDraggingFromAFreshInstall) {
  const auto run = lumo::test::run_lumo_script(LUMO_TEST_DIR "/game/sorting/play_step7.lumo", GetParam());
  EXPECT_TRUE(run.passed) << run.output;
  EXPECT_TRUE(run.kept_store);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SortingScript, ::testing::Values(1, 5, 77));

}  // namespace
