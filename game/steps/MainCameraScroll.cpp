#include "game/steps/MainCameraScroll.h"

#include "engine/core/Engine.h"
#include "engine/widgets/Camera.h"

using namespace lumo;

namespace game {

void MainCameraScroll::on_update() {
  Engine& e = engine();
  if (!e.input().held()) return;
  const Vec2 screen = e.screen_size();
  // Screen pixels to world units, as this camera sees them.
  const Camera* cam = node().get<Camera>();
  const float ppu = cam ? cam->pixels_per_unit(screen) : screen.y / 896.0f;
  if (ppu <= 0) return;
  const float a = e.input().delta_y() / ppu;
  node().rect.pos.y += -(a * panSpeed * e.clock().fixed_step);
}

}  // namespace game
