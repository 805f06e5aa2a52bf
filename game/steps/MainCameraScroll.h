#pragma once
// Pans its camera while the pointer is held: the camera moves opposite to the
// pointer's vertical movement, by the pointer's movement in world units times
// panSpeed and the fixed time step.
#include "engine/core/Component.h"

namespace game {

class MainCameraScroll : public lumo::Component {
 public:
  float panSpeed = 50;
  const char* kind() const override { return "MainCameraScroll"; }

 protected:
  void on_update() override;
};

}  // namespace game
