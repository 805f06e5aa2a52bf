#pragma once
// Where a remembered window goes on the displays there are now. The place
// is the window's inside (what SDL reports and what the player saw); the
// window manager's frame around it (title bar, borders) must fit too.
// Displays come and go between runs (a monitor unplugged, a smaller screen):
// a window off every display moves onto the nearest one, and one too big for
// its display shrinks, keeping its shape, until the frame fits wholly on it.
#include <vector>

#include "engine/app/Preferences.h"

namespace lumo {

struct ScreenArea {
  int x = 0, y = 0, w = 0, h = 0;
};

// What a window manager's frame adds on each side of the window.
struct FrameExtents {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The place, moved and shrunk as little as it takes to lie wholly on one
// display; unchanged when it already does, or when there is no display.
WindowPlace fit_on_displays(WindowPlace place, const std::vector<ScreenArea>& displays, FrameExtents frame = {});

}  // namespace lumo
