/*
 * Simulates bursts of particles: play adds them at the node's centre, and on_update moves and ages
 * them until their lifetime is over. A second play adds to particles still in flight.
 */
#include "engine/widgets/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/app/Preferences.h"
#include "engine/app/Random.h"
#include "engine/core/Engine.h"

namespace lumo {

void ParticleEffect::play() {
  // Counted before the early return, so plays goes up even when no particles are made.
  ++plays_;
  // Less motion: no burst flies; what it celebrated shows all the same.
  if (engine().preferences().less_motion()) return;
  Random& rnd = engine().random();
  for (int i = 0; i < count; ++i) {
    const float angle = rnd.range(0.0f, 6.2831853f);
    // Varied speeds spread the burst over a disc instead of a single ring.
    const float v = speed * rnd.range(0.45f, 1.0f);
    Particle p;
    p.pos = {0, 0};
    p.vel = {std::cos(angle) * v, std::sin(angle) * v};
    p.age = 0;
    p.size = size * rnd.range(0.6f, 1.3f);
    p.color = colors.empty() ? Color::white() : colors[size_t(rnd.range(0, int(colors.size())))];
    particles_.push_back(p);
  }
}

void ParticleEffect::on_update() {
  if (particles_.empty()) return;
  const float dt = engine().clock().delta;
  for (auto& p : particles_) {
    // Velocity changes before position: at gravity -380, a 0.1 s step takes 38 from vel.y, and the
    // move uses the new value.
    p.vel.y += gravity * dt;
    p.pos = p.pos + p.vel * dt;
    p.age += dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [this](const Particle& p) { return p.age >= lifetime; }),
                   particles_.end());
}

void ParticleEffect::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["playing"] = playing();
  out["plays"] = plays_;
}

}  // namespace lumo
