/*
 * Passes a node's cues to the engine's audio device at the current pitch and volume, and keeps the
 * latest 64 for inspection.
 */
#include "engine/audio/SoundPlayer.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace lumo {

namespace {
constexpr size_t kHistory = 64;
}

void SoundPlayer::play_one_shot(const AudioClip& clip) {
  if (!engine().sound_on()) return;  // the player turned the sound off: nothing plays
  if (history_.size() >= kHistory) history_.erase(history_.begin());
  history_.push_back({clip.path, pitch});
  // The cue is already in the history, so it counts even when there is no device or the device
  // drops it.
  if (AudioDevice* device = engine().audio()) device->play(clip, pitch, volume);
}

void SoundPlayer::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["pitch"] = pitch;
  if (!history_.empty()) out["last"] = history_.back().path;
}

}  // namespace lumo
