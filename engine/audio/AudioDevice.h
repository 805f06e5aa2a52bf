#pragma once
// The game's sound output: one OpenAL device and context, and a small pool of
// voices (OpenAL sources) for one-shot cues. Cues overlap freely; each keeps the
// pitch and gain it started with, so changing the player's pitch later only
// affects cues that start after the change. Without a sound device the game
// runs muted: every call still works and does nothing.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/resources/AudioClip.h"

namespace lumo {

class AudioDevice {
 public:
  // More voices than this means something is firing cues every frame; the
  // extra cues are dropped rather than growing without end.
  static constexpr int kMaxVoices = 32;

  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool muted() const { return context_ == nullptr; }

  // Starts the clip once on a free voice. An empty clip, a muted device or a
  // full pool make this a no-op. A pitch that is not positive plays at 1; gain
  // is clamped to [0, 1].
  void play(const AudioClip& clip, float pitch, float gain);
  // Once a frame: voices whose cue has ended go back to the pool.
  void update();
  // Voices whose cue is still sounding.
  int playing() const;
  // Silences every cue now (the player turned the sound off).
  void stop_all();
  // While suspended (the game is in the background) the device is paused,
  // sounding cues wait where they are and no new cue starts.
  void set_suspended(bool suspended);
  bool suspended() const { return suspended_; }

 private:
  struct Voice {
    ALuint source = 0;
    bool busy = false;
  };
  // A clip is known by its path and by the sample data it holds, so that two
  // synthesised clips without a path, or a clip reloaded under the same path,
  // never share a buffer.
  using BufferKey = std::tuple<std::string, const int16_t*, std::size_t>;

  ALuint buffer_for(const AudioClip& clip);
  Voice* free_voice();
  bool sounding(const Voice& voice) const;
  void release(Voice& voice);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  LPALCDEVICEPAUSESOFT pause_ = nullptr;
  LPALCDEVICERESUMESOFT resume_ = nullptr;
  bool paused_ = false;
  bool suspended_ = false;
  std::vector<Voice> voices_;
  std::map<BufferKey, ALuint> buffers_;  // 0 marks a clip we refused, logged once
  bool warned_full_ = false;
};

}  // namespace lumo
