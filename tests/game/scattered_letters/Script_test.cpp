// Step 5 played from a fresh install by the game's own program, headless,
// through the script in this folder: menu, map, tutorial, the words dragged
// letter by letter, a miss, the win, and back to the map.
#include <gtest/gtest.h>

#include "support/LumoRun.h"

namespace {

TEST(PlayScript, StepFiveIsWonByDraggingFromAFreshInstall) {
  const lumo::test::LumoRun r = lumo::test::run_lumo_script("game/scattered_letters/play_step5.lumo", 1);
  EXPECT_TRUE(r.exited_ok) << r.output;
  EXPECT_TRUE(r.kept_store) << "the run kept its store in the data folder";
}

}  // namespace
