#pragma once

#include <algorithm>

namespace game {

// How a crossword board of `columns` x `rows` squares is laid on the 414 x 896
// frame. The grid keeps its 280-unit frame; on big boards the whole frame is
// scaled up towards the width of the screen, so squares stay big enough to
// touch. Shared by the scene and by the content check, which refuses a board
// whose squares would come out smaller than a finger.
struct BoardFit {
  static constexpr float kFrame = 280, kMaxSmall = 280, kMaxWide = 360, kMaxHigh = 356;
  // Every square is tapped to choose its word.
  static constexpr float kMinSquare = 44;

  int columns = 1, rows = 1;

  float side() const { return float(280 / std::max(columns, 1)); }  // whole units, as the grid is cut
  float grid_width() const { return side() * float(columns); }
  float grid_height() const { return side() * float(rows); }
  // Never below the frame's own size: the level compiler only makes boards
  // at least as wide as tall, which all fit at that size or larger.
  float scale() const {
    const float max_w = columns >= 6 ? kMaxWide : kMaxSmall;
    return std::max(1.0f, std::min(max_w / grid_width(), kMaxHigh / grid_height()));
  }
  // A square's side on the frame, in pixels.
  float square() const { return side() * scale(); }
  bool touchable() const { return square() >= kMinSquare; }

  // The widest square board whose squares stay touchable (8 on this frame).
  static int widest_touchable() {
    int n = 1;
    while (BoardFit{n + 1, n + 1}.touchable()) ++n;
    return n;
  }
};

}  // namespace game
