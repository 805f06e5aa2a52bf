// The sorting step played by keys alone: the arrows move over the items,
// Space picks one up, a group's number puts it there, through the same drop
// a finger makes (a wrong group is refused as a wrong drop is).
#include <gtest/gtest.h>

#include "SortingFixture.h"

using namespace lumo;
using namespace lumo::test;

namespace {

class SortingKeys : public SortingFixture {};

TEST_F(SortingKeys, AStepIsWonByKeysAlone) {
  play(kTwoByTwo);
  // Each item the cursor lands on goes to its group by number, until none is left.
  for (size_t placed = 0; placed < m().items.size(); ++placed) {
    // Sorted items stay on the cursor's way (a player may move one again): skip them.
    const game::Item7* it = nullptr;
    for (size_t tries = 0; tries <= m().items.size() && !(it && it->nowPark == 0); ++tries) {
      run("key down");
      const Node* at = m().key_cursor();
      ASSERT_NE(at, nullptr);
      it = at->get<game::Item7>();
      ASSERT_NE(it, nullptr);
    }
    ASSERT_EQ(it->nowPark, 0) << "the arrows never reach an item still to sort";
    run("key space\ntype " + std::to_string(it->trueGroupID));
    settle();
    EXPECT_EQ(it->nowPark, it->trueGroupID);
    if (shown(base().won_panel)) break;
  }
  EXPECT_TRUE(shown(base().won_panel));
  for (const auto& r : m().items) EXPECT_EQ(r->nowPark, r->trueGroupID);
}

}  // namespace
