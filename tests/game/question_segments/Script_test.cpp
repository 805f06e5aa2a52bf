// Step 9 played from a fresh install by the game's own program, headless,
// through the script in this folder: menu, map, tutorial, segments tapped
// by what they show, a wrong order cleared, a help, the win and the map.
#include <gtest/gtest.h>

#include "support/LumoRun.h"

namespace {

TEST(PlayScript, StepNineIsWonByTappingFromAFreshInstall) {
  const lumo::test::LumoRun run = lumo::test::run_lumo_script("game/question_segments/play_step9.lumo", 1);
  EXPECT_TRUE(run.exited_ok) << run.output;
  EXPECT_TRUE(run.kept_store) << "the run kept its store in the data folder";
}

}  // namespace
