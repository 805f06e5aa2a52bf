#pragma once
// Fits the scene's camera to the 414 x 896 design frame when the scene
// starts: on screens at least that wide in proportion the frame fills the
// height; on narrower ones it fills the width and the camera sees more height.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CameraScript : public lumo::Component {
 public:
  // The float nearest to 414 / 896.
  static constexpr float design_ratio = 0.46205357f;
  static float fitted_size(lumo::Vec2 screen);
  const char* kind() const override { return "CameraScript"; }

 protected:
  void on_start() override;
};

}  // namespace game
