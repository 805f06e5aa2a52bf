// The sorting board's judgement on its own: sorted when every item lies in
// an area, each area holds one group and no group is spread over two,
// whichever area each group went to.
#include <gtest/gtest.h>

#include <vector>

#include "game/puzzles/sorting/web_item7.h"

using game::sorting::Placed;

namespace {

TEST(SortedBoard, JudgedByAreasAndGroupsNotByNumbers) {
  struct Case {
    const char* what;
    std::vector<Placed> board;  // {area, group} per item
    bool sorted;
  };
  const Case cases[] = {
      {"each group in the area of its number", {{1, 1}, {1, 1}, {2, 2}, {2, 2}}, true},
      {"the groups swapped over: still sorted", {{2, 1}, {2, 1}, {1, 2}, {1, 2}}, true},
      {"three groups in any areas", {{3, 1}, {1, 2}, {2, 3}, {1, 2}}, true},
      {"an item in no area yet", {{1, 1}, {0, 1}, {2, 2}}, false},
      {"two groups in one area", {{1, 1}, {1, 2}, {2, 2}}, false},
      {"one group spread over two areas", {{1, 1}, {2, 1}, {3, 2}}, false},
      {"a group split while the other is whole", {{1, 1}, {1, 1}, {2, 2}, {1, 2}}, false},
      {"one item alone", {{2, 1}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(game::sorting::is_sorted(c.board), c.sorted) << c.what;
}

}  // namespace
