#pragma once
// The frame clock: the only source of time in the game. The desktop loop feeds
// it real frame durations; the headless runner a fixed 1/30 s.
#include <cstdint>

namespace lumo {

struct Clock {
  double now = 0;            // seconds since start, sum of frame durations
  float delta = 0;           // duration of the current frame
  float fixed_step = 0.02f;  // the physics step length
  uint64_t frame = 0;

  void advance(float dt) {
    delta = dt;
    now += dt;
    ++frame;
  }
};

}  // namespace lumo
