#pragma once
// The step map: lays the step buttons out from the frontier step, shifts the
// column towards the frontier, keeps the player from scrolling far past it,
// refuses locked steps with the lock panel and starts an unlocked step with a
// short effect followed by the launcher.
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/AudioClip.h"
#include "engine/time/Coroutine.h"
#include "engine/widgets/ParticleEffect.h"
#include "engine/widgets/Text.h"

namespace game {

class WebsManger;

class MapManger : public lumo::Component {
 public:
  lumo::Ref<lumo::Node> parent_btns;
  lumo::Ref<WebsManger> websManger;
  int step = 0;
  lumo::Ref<lumo::Node> panel_lock_step;
  lumo::Vec2 last_pos;
  lumo::Ref<lumo::SoundPlayer> map_zoom_effect;
  int now_step_in_map = 0;
  lumo::Ref<lumo::ParticleEffect> particleSystem;
  // Set in the scene: the zoom clip, and the card that names the step being
  // started during the wait.
  lumo::AudioClip map_zoom_clip;
  lumo::Ref<lumo::Node> launch_card;
  lumo::Ref<lumo::Text> launch_text;
  lumo::Ref<lumo::Text> launch_note;  // "get ready", or that the step's level is still to come
  static constexpr double notice_seconds = 2.5;

  static constexpr int max_buttons = 100;
  static constexpr double start_delay = 3;

  void clickStep(int id);
  void onValueChanged(lumo::Vec2 vector);

  // The first step number the buttons show (1, or 101 past step 100).
  int first_number() const { return first_number_; }
  const char* kind() const override { return "MapManger"; }

 protected:
  void on_start() override;

 private:
  lumo::Co starStep(int id);
  // A step that could not start leaves the player on the map as it was.
  void stay_on_map();
  int launches_ = 0;  // a notice left from an earlier start never hides a later card
  int first_number_ = 1;
};

}  // namespace game
