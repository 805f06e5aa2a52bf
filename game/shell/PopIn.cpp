/*
 * Replays the node's "fade" animation and a particle burst on each enable, skipping whichever is
 * absent.
 */
#include "game/shell/PopIn.h"

#include "engine/core/Node.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/ParticleEffect.h"

namespace game {

void PopIn::on_enable() {
  if (auto* a = node().get<lumo::Animation>()) a->play("fade");
  if (auto* burst = node().get_in_children<lumo::ParticleEffect>()) burst->play();
}

}  // namespace game
