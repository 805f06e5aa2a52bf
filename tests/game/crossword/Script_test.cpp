// Step 1 played from a fresh install by the game's own program, headless,
// through the script in this folder: menu, map, tutorial, taps on squares
// and letters, the win, and back to the map.
#include <gtest/gtest.h>

#include "support/LumoRun.h"

namespace {

// The script taps letters by what they show, so it must win whatever the
// random source puts where.
class PlayScript : public ::testing::TestWithParam<int> {};

TEST_P(PlayScript, StepOneIsWonByTappingFromAFreshInstall) {
  const lumo::test::LumoRun run = lumo::test::run_lumo_script("game/crossword/play_step1.lumo", GetParam());
  EXPECT_TRUE(run.exited_ok) << run.output;
  EXPECT_TRUE(run.kept_store) << "the run kept its store in the data folder";
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayScript, ::testing::Values(1, 5, 77));

}  // namespace
