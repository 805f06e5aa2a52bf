#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/app/Log.h"

namespace lumo {

namespace {

const char* alc_error_text(ALCdevice* device) {
  switch (alcGetError(device)) {
    case ALC_NO_ERROR: return "no error";
    case ALC_INVALID_DEVICE: return "invalid device";
    case ALC_INVALID_CONTEXT: return "invalid context";
    case ALC_INVALID_ENUM: return "invalid enum";
    case ALC_INVALID_VALUE: return "invalid value";
    case ALC_OUT_OF_MEMORY: return "out of memory";
    default: return "unknown error";
  }
}

}  // namespace

AudioDevice::AudioDevice(Opening opening) {
  if (opening == Opening::in_background) {
    start_opening();
  } else if (opening == Opening::now) {
    open();
    settle();
  }
}

void AudioDevice::start_opening() {
  if (opener_.joinable() || opened_.load(std::memory_order_acquire)) return;
  opener_ = std::thread([this] { open(); });
}

void AudioDevice::open() {
  // However it ends, the opening is over: the other thread may look.
  struct Done {
    std::atomic<bool>& opened;
    ~Done() { opened.store(true, std::memory_order_release); }
  } done{opened_};
  device_ = alcOpenDevice(nullptr);
  if (!device_) {
    log_warning("audio: no sound device could be opened; the game runs muted");
    return;
  }
  context_ = alcCreateContext(device_, nullptr);
  if (!context_ || alcMakeContextCurrent(context_) != ALC_TRUE) {
    log_warning(std::string("audio: the sound device refused a context (") + alc_error_text(device_) +
                "); the game runs muted");
    if (context_) alcDestroyContext(context_);
    context_ = nullptr;
    alcCloseDevice(device_);
    device_ = nullptr;
    return;
  }
  alGetError();  // start from a clean error state
  // OpenAL Soft mixes silence all the time; pausing the device while no cue
  // plays keeps a still game from costing processor time.
  if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) {
    pause_ = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
    resume_ = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
  }
}

bool AudioDevice::settle() {
  if (settled_) return true;
  if (!opened_.load(std::memory_order_acquire)) return false;
  if (opener_.joinable()) opener_.join();
  settled_ = true;
  if (suspend_wanted_) set_suspended(true);
  play_waiting();
  return true;
}

void AudioDevice::play_waiting() {
  // Real time, not game time: what counts is when the player hears it.
  const auto now = std::chrono::steady_clock::now();
  int late = 0;
  for (const Waiting& cue : std::exchange(waiting_, {})) {
    if (now - cue.asked > kLateCue)
      ++late;
    else
      play(cue.clip, cue.pitch, cue.gain);
  }
  if (late > 0)
    log_info("audio: " + std::to_string(late) + " cue(s) asked for while the sound device was opening came too late; dropped");
}

void AudioDevice::wait_until_open() {
  start_opening();
  if (opener_.joinable()) opener_.join();
  settle();
}

AudioDevice::~AudioDevice() {
  if (opener_.joinable()) opener_.join();
  if (!context_) return;
  alcMakeContextCurrent(context_);
  // Sources first: a buffer still attached to a source cannot be deleted.
  for (Voice& voice : voices_) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    alDeleteSources(1, &voice.source);
  }
  for (auto& [key, buffer] : buffers_)
    if (buffer != 0) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

ALuint AudioDevice::buffer_for(const AudioClip& clip) {
  BufferKey key{clip.path, clip.samples.data(), clip.samples.size()};
  if (auto it = buffers_.find(key); it != buffers_.end()) return it->second;

  ALuint buffer = 0;
  const std::string name = clip.path.empty() ? std::string("(unnamed clip)") : clip.path;
  // Whole frames only: a trailing half frame of a stereo clip is dropped.
  const std::size_t frames = clip.samples.size() / std::size_t(clip.channels);
  const std::size_t bytes = frames * std::size_t(clip.channels) * sizeof(int16_t);
  if (clip.channels != 1 && clip.channels != 2) {
    log_warning("audio: " + name + " has " + std::to_string(clip.channels) +
                " channels; only mono and stereo clips play");
  } else if (frames == 0 || bytes > std::size_t(INT_MAX)) {
    log_warning("audio: " + name + " is too short or too long to play");
  } else {
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
      alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                   clip.samples.data(), ALsizei(bytes), ALsizei(clip.sample_rate));
      if (alGetError() != AL_NO_ERROR) {
        log_warning("audio: the sound device refused the samples of " + name);
        alDeleteBuffers(1, &buffer);
        buffer = 0;
      }
    } else {
      log_warning("audio: no buffer left for " + name);
      buffer = 0;
    }
  }
  buffers_.emplace(std::move(key), buffer);
  return buffer;
}

bool AudioDevice::sounding(const Voice& voice) const {
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void AudioDevice::release(Voice& voice) {
  // Detach the buffer so a finished voice holds nothing.
  alSourcei(voice.source, AL_BUFFER, 0);
  voice.busy = false;
}

AudioDevice::Voice* AudioDevice::free_voice() {
  for (Voice& voice : voices_)
    if (!voice.busy) return &voice;
  // No update() since the last cue ended: reclaim what has finished by now.
  for (Voice& voice : voices_)
    if (!sounding(voice)) {
      release(voice);
      return &voice;
    }
  if (int(voices_.size()) >= kMaxVoices) return nullptr;

  Voice voice;
  alGetError();
  alGenSources(1, &voice.source);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  // Interface cues sit on the listener: no distance, no panning.
  alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcei(voice.source, AL_LOOPING, AL_FALSE);
  voices_.push_back(voice);
  return &voices_.back();
}

void AudioDevice::play(const AudioClip& clip, float pitch, float gain) {
  if (!settle()) {
    if (suspend_wanted_ || clip.empty()) return;
    if (int(waiting_.size()) < kMaxVoices) waiting_.push_back({clip, pitch, gain, std::chrono::steady_clock::now()});
    return;
  }
  if (muted() || suspended_ || clip.empty()) return;
  ALuint buffer = buffer_for(clip);
  if (buffer == 0) return;
  Voice* voice = free_voice();
  if (!voice) {
    if (!warned_full_) log_warning("audio: every voice is busy; extra cues are dropped");
    warned_full_ = true;
    return;
  }
  if (paused_ && resume_) {
    resume_(device_);
    paused_ = false;
  }
  if (!std::isfinite(pitch) || pitch <= 0.0f) pitch = 1.0f;
  if (!std::isfinite(gain)) gain = 0.0f;
  gain = std::clamp(gain, 0.0f, 1.0f);

  alSourcei(voice->source, AL_BUFFER, ALint(buffer));
  alSourcef(voice->source, AL_PITCH, pitch);
  alSourcef(voice->source, AL_GAIN, gain);
  alSourcePlay(voice->source);
  voice->busy = true;
}

void AudioDevice::update() {
  if (!settle() || muted() || suspended_) return;
  bool any = false;
  for (Voice& voice : voices_) {
    if (voice.busy && !sounding(voice)) release(voice);
    any = any || voice.busy;
  }
  if (!any && !paused_ && pause_ && resume_) {
    pause_(device_);
    paused_ = true;
  }
}

void AudioDevice::stop_all() {
  waiting_.clear();
  if (!settle() || muted()) return;
  for (Voice& voice : voices_)
    if (voice.busy) {
      alSourceStop(voice.source);
      release(voice);
    }
}

void AudioDevice::set_suspended(bool suspended) {
  if (!settle()) {
    suspend_wanted_ = suspended;
    if (suspended) waiting_.clear();  // the game's time stands still: they would come late
    return;
  }
  if (muted() || suspended == suspended_) return;
  suspended_ = suspended;
  if (!pause_ || !resume_) return;
  if (suspended && !paused_) {
    pause_(device_);
    paused_ = true;
  } else if (!suspended && paused_ && std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy; })) {
    resume_(device_);
    paused_ = false;
  }
}

int AudioDevice::playing() const {
  if (muted()) return 0;
  return int(std::count_if(voices_.begin(), voices_.end(),
                           [this](const Voice& v) { return v.busy && sounding(v); }));
}

}  // namespace lumo
