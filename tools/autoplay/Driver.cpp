/*
 * Turns a player's acts into pointer events and runs the engine frame by frame so that the game
 * can react to them. Taps, presses and moves go through aim(), which refuses a node that
 * reachable() rejects, while drag() makes its own checks. All game time passes through frames(),
 * which enforces the frame budget. The first failure is kept in failure_, and from then on the
 * acts and frames() do nothing but return false, so callers can simply pass false upwards.
 */
#include "tools/autoplay/Driver.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/script/ScriptRunner.h"

using namespace lumo;

namespace autoplay {

namespace {

std::string point(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", double(p.x), double(p.y));
  return buf;
}

}  // namespace

Driver::Driver(Engine& engine, ScriptRunner& runner, int max_frames)
    : engine_(engine), runner_(runner), max_frames_(max_frames) {}

std::string Driver::path_of(const Node& node) { return ScriptRunner::path_of(node); }

bool Driver::reachable(Node& node, std::string& why) const {
  if (!node.active_in_tree() || node.destroy_pending()) {
    why = "it is not showing";
    return false;
  }
  const Vec2 at = engine_.world_to_screen(node.root(), node.world_rect().center());
  const Vec2 screen = engine_.screen_size();
  // The far edges are outside: on a screen 1080 wide, x = 1079 passes and x = 1080 does not.
  // Written as a negated whole, the test also rejects NaN coordinates, for which every comparison
  // is false.
  if (!(at.x >= 0 && at.y >= 0 && at.x < screen.x && at.y < screen.y)) {
    why = "it is off the screen, at " + point(at) + " on a screen of " + point(screen);
    return false;
  }
  const Hit hit = engine_.events().hit_test(engine_, at);
  if (!hit.target) {
    why = "nothing there takes a tap";
    return false;
  }
  // Compares the node that would take the tap; hit.node serves only to name what is in the way.
  if (&hit.target->node() != &node) {
    why = "it is covered by " + path_of(hit.node ? *hit.node : hit.target->node());
    return false;
  }
  return true;
}

bool Driver::aim(Node& node, const char* verb, const std::string& what, Vec2& at) {
  if (failed()) return false;
  std::string why;
  if (!reachable(node, why)) return fail(std::string("cannot ") + verb + " " + what + " (" + path_of(node) + "): " + why);
  at = engine_.world_to_screen(node.root(), node.world_rect().center());
  if (trace) *trace << "  " << verb << " " << path_of(node) << " at " << point(at) << ": " << what << "\n";
  return true;
}

bool Driver::tap(Node& node, const std::string& what) {
  Vec2 at;
  if (!aim(node, "tap", what, at)) return false;
  // Counted only once aim() has passed, so refused taps do not show in the total.
  ++taps_;
  engine_.input().pointer_down(at);
  // The frame in between lets the game see the press before the release arrives.
  if (!frames(1)) return false;
  engine_.input().pointer_up(at);
  return frames(1);
}

bool Driver::press(Node& node, const std::string& what) {
  Vec2 at;
  if (!aim(node, "press", what, at)) return false;
  ++taps_;
  engine_.input().pointer_down(at);
  return frames(1);
}

bool Driver::move(Node& node, const std::string& what) {
  if (!failed() && !engine_.input().held()) return fail("cannot drag onto " + what + ": nothing is held");
  Vec2 at;
  if (!aim(node, "move", what, at)) return false;
  engine_.input().pointer_move(at);
  return frames(1);
}

bool Driver::release() {
  if (failed()) return false;
  if (trace) *trace << "  release\n";
  engine_.input().pointer_up(engine_.input().position());
  return frames(1);
}

// The item must be reachable, but the target need only have its centre on the screen: unlike
// move(), this does not mind something lying over it.
bool Driver::drag(Node& item, Node& target, const std::string& what) {
  if (failed()) return false;
  std::string why;
  if (!reachable(item, why)) return fail("cannot drag " + what + " (" + path_of(item) + "): " + why);
  const Vec2 from = engine_.world_to_screen(item.root(), item.world_rect().center());
  const Vec2 to = engine_.world_to_screen(target.root(), target.world_rect().center());
  const Vec2 screen = engine_.screen_size();
  if (!(to.x >= 0 && to.y >= 0 && to.x < screen.x && to.y < screen.y))
    return fail("cannot drag " + what + ": " + path_of(target) + " is off the screen, at " + point(to));
  ++taps_;
  if (trace) *trace << "  drag " << path_of(item) << " onto " << path_of(target) << ": " << what << "\n";
  engine_.input().pointer_down(from);
  if (!frames(1)) return false;
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    // Moves in equal quarters and ends exactly on the target: from x = 100 to x = 300 the pointer
    // visits 150, 200, 250 and 300, one frame each.
    engine_.input().pointer_move(from + (to - from) * (float(i) / kSteps));
    if (!frames(1)) return false;
  }
  engine_.input().pointer_up(to);
  return frames(1);
}

bool Driver::tap_path(const std::string& path, const std::string& what) {
  if (failed()) return false;
  Node* node = runner_.find(path);
  if (!node) return fail("cannot tap " + what + ": there is no " + path);
  return tap(*node, what);
}

bool Driver::frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (failed()) return false;
    // Checked before the frame runs, so exactly max_frames_ frames can pass and the next request
    // fails.
    if (frames_ >= max_frames_)
      return fail("the step ran past its limit of " + std::to_string(max_frames_) + " frames (" +
                  std::to_string(int(max_frames_ * runner_.frame_seconds)) + " s of game time)");
    engine_.frame(runner_.frame_seconds);
    ++frames_;
  }
  return true;
}

// Rounds up to whole frames. The small subtraction absorbs floating-point error: at 1/60 s a
// frame, 0.4 s could divide to just over 24 and would otherwise cost a 25th frame.
bool Driver::wait(double seconds) { return frames(int(std::ceil(seconds / runner_.frame_seconds - 1e-6))); }

// Tests before the first frame and again after the last, so a limit of 120 frames gives 121 tests.
// Running out of time records no failure, which leaves the caller free to go on.
bool Driver::run_until(const std::function<bool()>& ready, double seconds) {
  const int limit = int(std::ceil(seconds / runner_.frame_seconds));
  for (int i = 0; i <= limit; ++i) {
    if (ready()) return true;
    if (i < limit && !frames(1)) return false;
  }
  return false;
}

bool Driver::wait_until(const std::function<bool()>& ready, double seconds, const std::string& failure) {
  // When the frame budget ended the wait, its message is already recorded and stands.
  return run_until(ready, seconds) || (!failed() && fail(failure));
}

// Later messages are dropped, since they tend to be consequences of the first.
bool Driver::fail(const std::string& message) {
  if (failure_.empty()) failure_ = message;
  return false;
}

}  // namespace autoplay
