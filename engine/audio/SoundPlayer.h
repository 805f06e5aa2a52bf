#pragma once
// A sound player on a node: one-shot clips that overlap, at the player's
// current pitch. A pitch change applies to every cue started after it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/AudioClip.h"

namespace lumo {

class SoundPlayer : public Component {
 public:
  float pitch = 1;
  float volume = 1;

  void play_one_shot(const AudioClip& clip);
  // Cues started on this player, newest last (path and pitch), for checks.
  struct Played {
    std::string path;
    float pitch;
  };
  const std::vector<Played>& history() const { return history_; }
  const char* kind() const override { return "sound_player"; }
  void describe(nlohmann::json& out) const override;

 private:
  std::vector<Played> history_;
};

}  // namespace lumo
