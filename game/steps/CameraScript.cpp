#include "game/steps/CameraScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/widgets/Camera.h"

using namespace lumo;

namespace game {

float CameraScript::fitted_size(Vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return 448;
  const float r = screen.x / screen.y;
  return r >= design_ratio ? 448.0f : design_ratio / r * 448.0f;
}

void CameraScript::on_start() {
  const float size = fitted_size(engine().screen_size());
  if (Camera* main = engine().main_camera()) main->ortho_size = size;
  // A scene whose canvas has a camera of its own (the map's, which stays put
  // while the main camera pans) fits that one the same way.
  if (Camera* own = node().get<Camera>()) own->ortho_size = size;
}

}  // namespace game
