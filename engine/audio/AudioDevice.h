#pragma once
// The game's sound output: one OpenAL device and context, and a small pool of
// voices (OpenAL sources) for one-shot cues. Cues overlap freely; each keeps the
// pitch and gain it started with, so changing the player's pitch later only
// affects cues that start after the change. Without a sound device the game
// runs muted: every call still works and does nothing.
//
// Opening a device can take a good part of a second (a sound server that
// wakes up first), so the game opens it on a thread of its own and goes on
// meanwhile; the desktop game starts that only once its first frame is on
// the screen (Opening::later, then start_opening()). Until it is open the
// device counts as muted. A cue asked for meanwhile waits and plays as soon
// as the device is open, unless it would then come more than kLateCue after
// it was asked: a sound that late no longer goes with what the player saw,
// and is dropped (with a log line). Being sent to the background is
// remembered and applied once it is open. Apart from the opening, the device
// is used from one thread at a time.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/resources/AudioClip.h"

namespace lumo {

class AudioDevice {
 public:
  // More voices than this means something is firing cues every frame; the
  // extra cues are dropped rather than growing without end.
  static constexpr int kMaxVoices = 32;

  // How long a cue asked for before the device was open may wait for it.
  static constexpr std::chrono::milliseconds kLateCue{250};

  enum class Opening { now, in_background, later };
  explicit AudioDevice(Opening opening = Opening::now);
  // With Opening::later: the opening thread starts now (once).
  void start_opening();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // No device, or not open yet.
  bool muted() const { return !opened_.load(std::memory_order_acquire) || context_ == nullptr; }
  // Waits until the opening has finished, well or not (checks, shutting down).
  void wait_until_open();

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
  bool suspended() const { return settled_ ? suspended_ : suspend_wanted_; }

 private:
  struct Voice {
    ALuint source = 0;
    bool busy = false;
  };
  // A clip is known by its path and by the sample data it holds, so that two
  // synthesised clips without a path, or a clip reloaded under the same path,
  // never share a buffer.
  using BufferKey = std::tuple<std::string, const int16_t*, std::size_t>;

  // Runs once, on the opening thread when there is one.
  void open();
  // True once the opening has finished; the first time, takes over the
  // opened device and applies what was asked for in the meantime.
  bool settle();
  // The cues that waited for the opening: played, or dropped when too late.
  void play_waiting();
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
  // The opening thread writes the device's fields above, then sets opened_;
  // this thread reads them only after it has seen opened_ set.
  std::thread opener_;
  std::atomic<bool> opened_{false};
  bool settled_ = false;
  bool suspend_wanted_ = false;  // set_suspended() while the device was opening
  struct Waiting {
    AudioClip clip;
    float pitch, gain;
    std::chrono::steady_clock::time_point asked;
  };
  std::vector<Waiting> waiting_;  // cues asked for before the device was open
};

}  // namespace lumo
