#pragma once
// The speaker in the top row, over every scene: it shows whether the sound is
// on and switches it. The switch is the player's own preference (kept in its
// own file, never in the game's store), so it survives restarts and the wipe
// after each step; the M key flips the same switch.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Text.h"

namespace game {

class SoundToggle : public lumo::Component {
 public:
  // With the emoji presentation selector, so that the colour face draws them.
  static constexpr const char* kOn = "🔊\uFE0F";
  static constexpr const char* kOff = "🔇\uFE0F";

  lumo::Ref<lumo::Text> icon;

  void toggle();
  const char* kind() const override { return "sound_toggle"; }

 protected:
  void on_update() override;
};

}  // namespace game
