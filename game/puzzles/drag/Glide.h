#pragma once
// An item's glide: it moves from where it is to an end point over a number
// of seconds of frame time, evenly, and lands on the end point exactly. The
// glide lives on the moving node itself, so a node has at most one: a new
// glide replaces the one running (a help's placing glide wins over the
// homeward one started a moment before), and a drag stops it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumo {
class Node;
}

namespace game {

class Glide : public lumo::Component {
 public:
  // What moves: the node's world position, or its offset within its parent
  // (which follows the parent, wherever the parent goes).
  enum class Space { world, offset };

  // Starts (or restarts) the glide of `object` to `end`. The first step runs
  // at once and leaves the object where it is.
  static void MoveOverSeconds(lumo::Node& object, lumo::Vec2 end, float seconds, Space space);
  // Stops the node's glide, leaving it where it is now.
  static void stop(lumo::Node& object);
  static bool gliding(const lumo::Node& object);

  bool running() const { return running_; }
  bool busy() const override { return running_; }
  lumo::Vec2 end() const { return end_; }
  const char* kind() const override { return "glide"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_update() override;

 private:
  void step();
  lumo::Vec2 position() const;
  void place(lumo::Vec2 p);

  Space space_ = Space::world;
  lumo::Vec2 start_, end_;
  float seconds_ = 0;
  float elapsed_ = 0;
  bool running_ = false;
  // One step a frame: a glide started during this frame's updates does not
  // take a second step in the same frame.
  uint64_t stepped_frame_ = 0;
};

}  // namespace game
