#pragma once
// The settings panel: one dialog, opened from the gear in the top row (on
// the menu, the map and every puzzle) or by F2, that holds the player's own
// choices: sound, full screen, text size, high contrast and less motion.
// Each takes effect at once and is kept in the preferences, beside the
// window's place, never in the saved game, so the wipe after a step leaves
// it alone. Nothing in it can lose progress. It shows what the preferences
// hold every frame it is open, so the speaker, M and F11 stay in step.
#include <array>

#include "engine/app/Preferences.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"

namespace game {

class SettingsPanel : public lumo::Component {
 public:
  // The switch rows, in the order they are shown.
  enum class Switch { sound, fullscreen, high_contrast, less_motion };
  static constexpr const char* kOn = "يعمل";
  static constexpr const char* kOff = "متوقف";

  // Builds the panel (hidden) as a dialog in `parent` and returns its node.
  static lumo::Node& build(lumo::Node& parent);

  static bool is_on(Switch which);
  static void flip(Switch which);
  static void choose(lumo::TextSize size);

  const char* kind() const override { return "settings_panel"; }

 protected:
  void on_enable() override { show(); }
  void on_update() override { show(); }

 private:
  void show();
  std::array<lumo::Ref<lumo::Button>, 4> switches_;
  std::array<lumo::Ref<lumo::Button>, 3> sizes_;
};

}  // namespace game
