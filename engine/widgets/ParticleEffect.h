#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumo {

// A burst of small shapes from the node's centre that fly out, fall and fade.
class ParticleEffect : public Component {
 public:
  int count = 24;
  float lifetime = 0.9f;   // seconds
  float speed = 260;       // world units per second
  float gravity = -380;
  float size = 10;
  std::vector<Color> colors{Color::hex("#ffd34d"), Color::hex("#ffffff")};

  struct Particle {
    Vec2 pos, vel;  // pos relative to the node's centre
    float age, size;
    Color color;
  };
  void play();
  bool playing() const { return !particles_.empty(); }
  bool busy() const override { return playing(); }
  const std::vector<Particle>& particles() const { return particles_; }
  int plays() const { return plays_; }
  const char* kind() const override { return "particles"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_update() override;

 private:
  std::vector<Particle> particles_;
  int plays_ = 0;
};

}  // namespace lumo
