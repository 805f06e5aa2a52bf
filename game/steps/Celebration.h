#pragma once
// The end scene's show: bursts of confetti that keep going while the player
// looks, and no step title left over from the last step.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/ParticleEffect.h"

namespace game {

class Celebration : public lumo::Component {
 public:
  std::vector<lumo::Ref<lumo::ParticleEffect>> bursts;
  float period = 1.1f;
  const char* kind() const override { return "Celebration"; }

 protected:
  void on_start() override;

 private:
  void burst();
  size_t next_ = 0;
};

}  // namespace game
