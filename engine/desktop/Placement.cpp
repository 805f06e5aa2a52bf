/*
 * Picks one display for a window by largest shared area, else by shortest distance, then scales
 * the window and clamps its position there, measuring with the frame included and returning the
 * inside.
 */
#include "engine/desktop/Placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumo {

namespace {

long long overlap(const ScreenArea& a, const ScreenArea& b) {
  const long long w = std::min<long long>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const long long h = std::min<long long>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  // Both must be positive: two negative sides, from rectangles apart on both axes, would multiply
  // into a false area.
  return w > 0 && h > 0 ? w * h : 0;
}

// How far apart two rectangles lie (0 when they touch or overlap).
double gap(const ScreenArea& a, const ScreenArea& b) {
  const double dx = std::max({0.0, double(b.x) - (a.x + a.w), double(a.x) - (b.x + b.w)});
  const double dy = std::max({0.0, double(b.y) - (a.y + a.h), double(a.y) - (b.y + b.h)});
  return std::hypot(dx, dy);
}

}  // namespace

WindowPlace fit_on_displays(WindowPlace place, const std::vector<ScreenArea>& displays, FrameExtents frame) {
  if (displays.empty() || place.w <= 0 || place.h <= 0) return place;
  const int across = frame.left + frame.right, down = frame.top + frame.bottom;
  const ScreenArea outer{place.x - frame.left, place.y - frame.top, place.w + across, place.h + down};
  // The display holding most of the window, else the nearest one.
  const ScreenArea* best = nullptr;
  // A display that only touches the window scores 0 and is not picked here; a tie keeps the
  // earlier one.
  long long most = 0;
  for (const ScreenArea& d : displays)
    if (const long long o = overlap(outer, d); o > most) {
      most = o;
      best = &d;
    }
  if (!best) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const ScreenArea& d : displays)
      if (const double g = gap(outer, d); g < nearest) {
        nearest = g;
        best = &d;
      }
  }
  const ScreenArea& d = *best;
  // A 1000 x 800 inside with a 30 pixel title bar on a 1920 x 730 display gets 700 / 800 = 0.875,
  // so 875 x 700.
  const double scale = std::min({1.0, double(d.w - across) / place.w, double(d.h - down) / place.h});
  if (scale < 1.0) {
    place.w = std::max(1, int(std::lround(place.w * scale)));
    place.h = std::max(1, int(std::lround(place.h * scale)));
  }
  const int outer_w = place.w + across, outer_h = place.h + down;
  // std::clamp needs ordered bounds, so a window still too wide starts at the display's left edge.
  place.x = std::clamp(place.x - frame.left, d.x, std::max(d.x, d.x + d.w - outer_w)) + frame.left;
  place.y = std::clamp(place.y - frame.top, d.y, std::max(d.y, d.y + d.h - outer_h)) + frame.top;
  return place;
}

}  // namespace lumo
