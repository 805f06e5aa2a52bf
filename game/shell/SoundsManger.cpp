/*
 * Plays the shell's short sounds through one shared player. Each public cue passes its clip to
 * cue(), which makes sure the clips are loaded and then starts a one-shot. The click cues go on to
 * give the player a random pitch.
 */
#include "game/shell/SoundsManger.h"

#include "engine/app/Random.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

using namespace lumo;

namespace game {

void SoundsManger::on_create() { claim(); }

void SoundsManger::load_clips() {
  // Set before the fetches and not reset here, so each clip is requested once.
  if (loaded_) return;
  loaded_ = true;
  Resources& r = engine().resources();
  click_square = r.clip("sounds/click_square");
  click_btn = r.clip("sounds/click_btn");
  collect_coins = r.clip("sounds/collect_coins");
  collect_help = r.clip("sounds/collect_help");
  collect_hint = r.clip("sounds/collect_hint");
  true_effect = r.clip("sounds/true_effect");
  false_effect = r.clip("sounds/false_effect");
  old_effect = r.clip("sounds/old_effect");
}

// Taking the clip by reference matters: load_clips() fills the member before it is played, where a
// copy would still be empty.
void SoundsManger::cue(const AudioClip& clip) {
  load_clips();  // `clip` is one of ours: it is filled in here
  if (SoundPlayer* p = audioSource.get()) p->play_one_shot(clip);
}

void SoundsManger::new_pitch() {
  if (SoundPlayer* p = audioSource.get()) p->pitch = engine().random().range(0.8f, 1.2f);
}

void SoundsManger::clickSquare() {
  cue(click_square);
  // The pitch stays on the player, so cues that draw none start with whatever it holds.
  new_pitch();
}

void SoundsManger::clickBtn() {
  cue(click_btn);
  new_pitch();
}

void SoundsManger::collect_coins_sound() { cue(collect_coins); }
void SoundsManger::collect_help_sound() { cue(collect_help); }
void SoundsManger::collect_help_hint() { cue(collect_hint); }
void SoundsManger::run_true_effect() { cue(true_effect); }
void SoundsManger::run_false_effect() { cue(false_effect); }
void SoundsManger::run_old_effect() { cue(old_effect); }

}  // namespace game
