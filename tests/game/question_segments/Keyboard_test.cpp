// The question segments played by keys alone: the arrows move over the
// segments on the board, Enter takes one as a tap does, Backspace is the
// clear button; a whole step is won this way.
#include <gtest/gtest.h>

#include "SegmentsFixture.h"
#include "game/shell/KeyboardPlay.h"

using namespace lumo;
using namespace lumo::test;

namespace {

class SegmentKeys : public SegmentsFixture {
 protected:
  Node* cursor() { return engine.find_one<game::KeyboardPlay>()->cursor(); }
  // Moves the cursor onto segment k by arrows alone, then takes it with Enter.
  void take(int k) {
    for (size_t tries = 0; tries <= m().btns.size() && cursor() != &seg(k).node(); ++tries) run("key left");
    ASSERT_EQ(cursor(), &seg(k).node()) << "the arrows never reach segment " << k;
    run("key enter");
  }
};

TEST_F(SegmentKeys, AStepIsWonByKeysAlone) {
  play(kAbc);
  take(0);  // AB
  take(1);  // C
  EXPECT_TRUE(web().qus[0].isSolved);
  // A wrong piece, then the clear button by Backspace.
  take(4);
  EXPECT_EQ(m().built_answer(), "A");
  run("key erase");
  EXPECT_EQ(m().built_answer(), "");
  take(2);  // X
  take(6);  // Y
  EXPECT_TRUE(web().qus[1].isSolved);
  EXPECT_TRUE(shown(base().won_panel)) << "every question solved from the keyboard";
}

}  // namespace
