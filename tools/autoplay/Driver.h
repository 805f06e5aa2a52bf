#pragma once
// The autoplay player's hands and eyes. A tap goes where the node shows on
// the screen and through the event system, exactly as a finger's would, and
// only after checking that a finger could reach it there: active, on the
// screen, and the topmost thing under that point. Game time passes frame by
// frame under a budget, so a step that never ends fails instead of hanging.
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/core/Math.h"

namespace lumo {
class Engine;
class Node;
class ScriptRunner;
}  // namespace lumo

namespace autoplay {

class Driver {
 public:
  Driver(lumo::Engine& engine, lumo::ScriptRunner& runner, int max_frames);

  // When set, every tap is written there, one line each.
  std::ostream* trace = nullptr;

  lumo::Engine& engine() { return engine_; }
  lumo::ScriptRunner& runner() { return runner_; }

  // Whether a finger could tap `node` now; `why` says what stops it.
  bool reachable(lumo::Node& node, std::string& why) const;
  // Presses and releases over the node's centre (two frames). `what` names
  // the node in the failure message.
  bool tap(lumo::Node& node, const std::string& what);
  // The same, for a node found by its path through the tree.
  bool tap_path(const std::string& path, const std::string& what);
  // A drag, one frame each: press over the node's centre, move the held
  // pointer onto another node's centre, release where the pointer is.
  bool press(lumo::Node& node, const std::string& what);
  bool move(lumo::Node& node, const std::string& what);
  bool release();

  // Presses on `item`, moves the held pointer over a few frames onto the
  // centre of `target` and lets go there, as a finger drags. `what` names the
  // drag in the failure message.
  bool drag(lumo::Node& item, lumo::Node& target, const std::string& what);

  // Lets `seconds` of game time pass.
  bool wait(double seconds);
  // Runs frames until `ready` holds, for at most `seconds` of game time.
  // False when it never did (or the frame budget ran out, which fails).
  bool run_until(const std::function<bool()>& ready, double seconds);
  // The same, failing with `failure` when `ready` never held.
  bool wait_until(const std::function<bool()>& ready, double seconds, const std::string& failure);
  bool frames(int n);

  // Records the first failure and returns false, so callers can `return d.fail(...)`.
  bool fail(const std::string& message);
  const std::string& failure() const { return failure_; }
  bool failed() const { return !failure_.empty(); }

  int taps() const { return taps_; }
  int frames_run() const { return frames_; }

  // The node's path as the script runner reads it ("Game1/stand/row0/btn3").
  static std::string path_of(const lumo::Node& node);

 private:
  // Checks that a finger could reach the node and finds where: the node's
  // centre on the screen. `verb` names the act in the failure and the trace.
  bool aim(lumo::Node& node, const char* verb, const std::string& what, lumo::Vec2& at);
  lumo::Engine& engine_;
  lumo::ScriptRunner& runner_;
  int max_frames_;
  int frames_ = 0;
  int taps_ = 0;
  std::string failure_;
};

}  // namespace autoplay
