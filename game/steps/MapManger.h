#pragma once
// The step map: lays the step buttons out from the frontier step, shifts the
// column towards the frontier, keeps the player from scrolling far past it,
// refuses locked steps with the lock panel and starts an unlocked step with a
// short effect followed by the launcher.
//
// Only the buttons in and near the view are nodes: as the column scrolls,
// the map builds the ones coming into reach and reuses the ones leaving it,
// so a still map or a drag costs the same however many steps there are.
#include <vector>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/AudioClip.h"
#include "engine/time/Coroutine.h"
#include "engine/widgets/ParticleEffect.h"
#include "engine/widgets/Text.h"

namespace game {

class Step_btn;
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
  // The end of the road, over the last button; it shows with that button.
  lumo::Ref<lumo::Node> goal;
  static constexpr double notice_seconds = 2.5;

  static constexpr int max_buttons = 100;
  static constexpr double start_delay = 3;

  void clickStep(int id);
  void onValueChanged(lumo::Vec2 vector);

  // The first step number the buttons show (1, or 101 past step 100).
  int first_number() const { return first_number_; }
  // How many buttons the column holds: steps first_number() onwards.
  int shown() const { return shown_; }
  // The button of slot i (step first_number() + i) while it is in or near
  // the view; nullptr otherwise.
  Step_btn* button(int slot) const;
  const char* kind() const override { return "MapManger"; }

  // How far beyond the view's edges buttons are kept built, in steps.
  static constexpr int reach = 4;

 protected:
  void on_start() override;
  void on_update() override;

 private:
  lumo::Co starStep(int id);
  // A step that could not start leaves the player on the map as it was.
  void stay_on_map();
  // Builds or reuses the buttons the view reaches now, and puts away the
  // others; nothing when neither the column nor the view has moved.
  void show_buttons_in_view();
  // Gives a button the look of its step: solved, current or locked.
  void dress(Step_btn& b, int number) const;
  int launches_ = 0;  // a notice left from an earlier start never hides a later card
  int first_number_ = 1;
  int shown_ = 0;
  std::vector<lumo::Ref<lumo::Node>> slots_;  // by slot: its button, or none while out of reach
  std::vector<lumo::Ref<lumo::Node>> spare_;  // built buttons out of reach, hidden, to reuse
  int live_lo_ = 0, live_hi_ = -1;  // the slots that have a button now
  float seen_column_ = 0, seen_view_lo_ = 0, seen_view_hi_ = -1;  // what the buttons were last placed for
};

}  // namespace game
