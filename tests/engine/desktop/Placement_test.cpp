// A remembered window place on the displays there are now: kept where it
// fits, moved onto the nearest display when it lies off them all, shrunk
// (keeping its shape) when its display is smaller than it, the window
// manager's frame counted in.
#include <gtest/gtest.h>

#include "engine/desktop/Placement.h"

using namespace lumo;

namespace {

TEST(PlacementTest, APlaceEndsWhollyOnOneDisplay) {
  const std::vector<ScreenArea> one{{0, 0, 1280, 1024}};
  const std::vector<ScreenArea> two{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
  const FrameExtents openbox{22, 1, 1, 1};
  struct Case {
    const char* what;
    WindowPlace saved;
    std::vector<ScreenArea> displays;
    FrameExtents frame;
    WindowPlace expected;
  };
  const Case cases[] = {
      {"fits: unchanged", {171, 112, 360, 780}, one, openbox, {171, 112, 360, 780}},
      {"no frame, fits", {0, 0, 414, 896}, one, {}, {0, 0, 414, 896}},
      {"below the bottom: lifted until its frame ends on the screen", {171, 400, 360, 780}, one, openbox,
       {171, 243, 360, 780}},
      {"its title bar above the top: lowered", {300, 5, 360, 780}, one, openbox, {300, 22, 360, 780}},
      {"on a monitor since unplugged: onto the nearest", {2400, 100, 360, 780}, one, openbox, {919, 100, 360, 780}},
      {"far left, off everything", {-3000, 50, 360, 780}, two, openbox, {1, 50, 360, 780}},
      {"mostly on the second display: stays there", {3000, 60, 400, 800}, two, openbox, {2799, 60, 400, 800}},
      {"taller than a small screen: shrunk, same shape", {0, 0, 414, 896}, {{0, 0, 800, 600}}, openbox,
       {1, 22, 267, 577}},
      {"no display known: left alone", {5000, 5000, 414, 896}, {}, openbox, {5000, 5000, 414, 896}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowPlace p = fit_on_displays(c.saved, c.displays, c.frame);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.w, c.expected.w);
    EXPECT_EQ(p.h, c.expected.h);
    if (!c.displays.empty()) {
      // Wholly on one display, frame and all.
      bool inside = false;
      for (const ScreenArea& d : c.displays)
        inside |= p.x - c.frame.left >= d.x && p.y - c.frame.top >= d.y &&
                  p.x + p.w + c.frame.right <= d.x + d.w && p.y + p.h + c.frame.bottom <= d.y + d.h;
      EXPECT_TRUE(inside);
    }
  }
}

}  // namespace
