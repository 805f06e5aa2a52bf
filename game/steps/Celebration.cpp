/*
 * Clears the step title and plays every burst once, then replays one burst per period, in turn.
 */
#include "game/steps/Celebration.h"

#include "game/shell/Manger_base.h"

namespace game {

void Celebration::on_start() {
  if (Manger_base* base = Manger_base::instance)
    if (lumo::ArabicText* title = base->text_step_type.get()) title->text.clear();
  for (auto& b : bursts)
    if (lumo::ParticleEffect* fx = b.get()) fx->play();
  repeat(period, period, [this] { burst(); });
}

void Celebration::burst() {
  if (bursts.empty()) return;
  // With five bursts the order is 0, 1, 2, 3, 4, 0.
  if (lumo::ParticleEffect* fx = bursts[next_ % bursts.size()].get()) fx->play();
  ++next_;
}

}  // namespace game
