// The selection line as the player sees it: the segments tapped read right
// to left in the order they were tapped, the first one at the right.
#include <gtest/gtest.h>

#include "support/RenderProbe.h"
#include "SegmentsFixture.h"

using namespace lumo;

namespace {

class SelectionLineTest : public test::SegmentsFixture {
 protected:
  // The line drawn after tapping `places` afresh.
  test::Picture line_after(std::initializer_list<int> places) {
    if (!m().selected_btns.empty()) clear();
    tap(places);
    // Right aligned, the run at the line's right end lands on the same pixels
    // whatever follows it, so a segment drawn alone can be found again in a longer line.
    m().select_text->align = HAlign::right;
    run("frames 1");
    return test::draw(engine, renderer);
  }
  PxRect line_rect() { return test::screen_rect(engine, m().select_text->node()); }

  Renderer renderer;
};

bool dark(test::Rgb p) { return p.luminance() < 160; }

TEST_F(SelectionLineTest, TheFirstSegmentTappedShowsAtTheRightAndTheSecondToItsLeft) {
  // كت and اب do not build the answer, so they stay in the line.
  play(test::segments_level({{"كت", "اب", "قل", "م"}}, {{"يكتب به", "قلم"}}));
  const test::Picture first_alone = line_after({0});
  const PxRect first = first_alone.ink_box(line_rect(), dark);
  ASSERT_FALSE(first.empty());

  auto worst_difference = [&](const test::Picture& p) {
    int worst = 0;
    for (int y = int(first.y) - 1; y <= int(first.y + first.h); ++y)
      for (int x = int(first.x) - 1; x <= int(first.x + first.w); ++x)
        worst = std::max(worst, p.at(x, y).distance(first_alone.at(x, y)));
    return worst;
  };

  const test::Picture in_order = line_after({0, 1});
  EXPECT_LT(worst_difference(in_order), 60) << "the first segment tapped keeps the right end";
  const PxRect both = in_order.ink_box(line_rect(), dark);
  EXPECT_LT(both.x, first.x - 10) << "the second segment's ink lies to the left of the first's";

  const test::Picture reversed = line_after({1, 0});
  EXPECT_GT(worst_difference(reversed), 150) << "tapped second, the same segment moves away from the right end";
}

}  // namespace
