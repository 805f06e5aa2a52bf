#pragma once
// Every short interface sound goes through this one player. The two click
// cues draw a new pitch for the player after they start. The eight clips are
// decoded when the first cue is asked for, not as the shell is built: no cue
// sounds in the first frame (the sound device opens after it, and a cue asked
// for before then waits for it), so that frame does not wait for them.
#include "engine/audio/SoundPlayer.h"
#include "engine/core/SingleInstance.h"
#include "engine/resources/AudioClip.h"

namespace game {

class SoundsManger : public lumo::SingleInstance<SoundsManger> {
 public:
  lumo::Ref<lumo::SoundPlayer> audioSource;
  lumo::AudioClip click_square, click_btn, collect_coins, collect_help, collect_hint, true_effect, false_effect,
      old_effect;

  void clickSquare();
  void clickBtn();
  void collect_coins_sound();
  void collect_help_sound();
  void collect_help_hint();
  void run_true_effect();
  void run_false_effect();
  void run_old_effect();

  // Loads the eight clips from content/sounds/ (once; the first cue asks).
  void load_clips();
  const char* kind() const override { return "SoundsManger"; }

 protected:
  void on_create() override;

 private:
  void cue(const lumo::AudioClip& clip);
  void new_pitch();
  bool loaded_ = false;
};

// Plays one of the shared player's cues: play_cue(&SoundsManger::clickBtn).
// Nothing when the shell is not there (a scene built alone), so no caller
// has to ask first.
inline void play_cue(void (SoundsManger::*cue)()) {
  if (SoundsManger* s = SoundsManger::instance) (s->*cue)();
}

}  // namespace game
