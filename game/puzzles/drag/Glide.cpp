/*
 * Moves a node in a straight line by blending its start and end points by elapsed time.
 * MoveOverSeconds() resets the node's single Glide and takes the first step itself; on_update()
 * takes the later ones until running_ turns false.
 */
#include "game/puzzles/drag/Glide.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

using namespace lumo;

namespace game {

void Glide::MoveOverSeconds(Node& object, Vec2 end, float seconds, Space space) {
  Glide* g = object.get<Glide>();
  if (!g) g = &object.add<Glide>();
  g->space_ = space;
  g->end_ = end;
  g->seconds_ = seconds;
  g->elapsed_ = 0;
  // Needs space_ set first, since position() reads it.
  g->start_ = g->position();
  g->running_ = true;
  g->step();
}

void Glide::stop(Node& object) {
  if (Glide* g = object.get<Glide>()) g->running_ = false;
}

bool Glide::gliding(const Node& object) {
  const Glide* g = object.get<Glide>();
  return g && g->running_;
}

Vec2 Glide::position() const { return space_ == Space::world ? node().world_position() : node().rect.pos; }

void Glide::place(Vec2 p) {
  if (space_ == Space::world)
    node().set_world_position(p);
  else
    node().rect.pos = p;
}

void Glide::on_update() {
  if (running_ && stepped_frame_ != engine().frame_count()) step();
}

void Glide::step() {
  stepped_frame_ = engine().frame_count();
  // Zero seconds skips the division and lands at once. A 0.5 second glide with 0.25 second frames
  // is placed at 0, at half, then at the end.
  if (elapsed_ < seconds_) {
    const float t = std::clamp(elapsed_ / seconds_, 0.0f, 1.0f);
    place(start_ + (end_ - start_) * t);
    elapsed_ += engine().clock().delta;
    return;
  }
  place(end_);
  running_ = false;
}

void Glide::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["running"] = running_;
}

}  // namespace game
