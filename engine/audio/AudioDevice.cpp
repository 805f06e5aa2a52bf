/*
 * Opens an OpenAL device, possibly on a background thread, and plays one-shot cues on a pool of
 * reusable sources. open() fills in the device's fields and then raises opened_. play(), update(),
 * stop_all() and set_suspended() each call settle() first, which joins that thread and applies
 * what was asked for meanwhile. Until then cues queue in waiting_. A cue goes from play() through
 * buffer_for(), which uploads its samples once, to free_voice(), and update() takes the voice back
 * when it ends. When opening fails context_ stays null, and that check keeps the later OpenAL
 * calls from being reached.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <cmath>
#include <utility>

#include "engine/app/LoadedLibrary.h"
#include "engine/app/Log.h"

namespace lumo {

namespace {

// OpenAL Soft is loaded by the thread that opens the device, once the
// first frame is on the screen, not with the program: nothing before that
// frame sounds, and it and the library it brings are two fewer to map at
// start. The functions the device calls, looked up once.
struct OpenAl {
  // decltype only borrows each signature from the OpenAL headers, so naming the functions here
  // does not make the program link against the library.
  decltype(&::alBufferData) alBufferData = nullptr;
  decltype(&::alDeleteBuffers) alDeleteBuffers = nullptr;
  decltype(&::alDeleteSources) alDeleteSources = nullptr;
  decltype(&::alGenBuffers) alGenBuffers = nullptr;
  decltype(&::alGenSources) alGenSources = nullptr;
  decltype(&::alGetError) alGetError = nullptr;
  decltype(&::alGetSourcei) alGetSourcei = nullptr;
  decltype(&::alSource3f) alSource3f = nullptr;
  decltype(&::alSourcePlay) alSourcePlay = nullptr;
  decltype(&::alSourceStop) alSourceStop = nullptr;
  decltype(&::alSourcef) alSourcef = nullptr;
  decltype(&::alSourcei) alSourcei = nullptr;
  decltype(&::alcCloseDevice) alcCloseDevice = nullptr;
  decltype(&::alcCreateContext) alcCreateContext = nullptr;
  decltype(&::alcDestroyContext) alcDestroyContext = nullptr;
  decltype(&::alcGetError) alcGetError = nullptr;
  decltype(&::alcGetProcAddress) alcGetProcAddress = nullptr;
  decltype(&::alcIsExtensionPresent) alcIsExtensionPresent = nullptr;
  decltype(&::alcMakeContextCurrent) alcMakeContextCurrent = nullptr;
  decltype(&::alcOpenDevice) alcOpenDevice = nullptr;
  bool ok = false;
};
// Shared by every AudioDevice in the program. The pointers may be called only after load_openal()
// has returned true.
OpenAl al;
std::once_flag al_loaded;

bool load_openal() {
  // A failed load is final: a lambda that returns normally counts as done, so later devices get
  // the same false without another try or another warning. Threads that arrive during the load
  // wait for it, so al.ok is settled when it is read below.
  std::call_once(al_loaded, [] {
    LoadedLibrary lib("libopenal.so.1");
    if (!lib.loaded()) {
      log_warning("audio: OpenAL could not be loaded (" + lib.error() + "); the game runs muted");
      return;
    }
    lib.find(al.alBufferData, "alBufferData");
    lib.find(al.alDeleteBuffers, "alDeleteBuffers");
    lib.find(al.alDeleteSources, "alDeleteSources");
    lib.find(al.alGenBuffers, "alGenBuffers");
    lib.find(al.alGenSources, "alGenSources");
    lib.find(al.alGetError, "alGetError");
    lib.find(al.alGetSourcei, "alGetSourcei");
    lib.find(al.alSource3f, "alSource3f");
    lib.find(al.alSourcePlay, "alSourcePlay");
    lib.find(al.alSourceStop, "alSourceStop");
    lib.find(al.alSourcef, "alSourcef");
    lib.find(al.alSourcei, "alSourcei");
    lib.find(al.alcCloseDevice, "alcCloseDevice");
    lib.find(al.alcCreateContext, "alcCreateContext");
    lib.find(al.alcDestroyContext, "alcDestroyContext");
    lib.find(al.alcGetError, "alcGetError");
    lib.find(al.alcGetProcAddress, "alcGetProcAddress");
    lib.find(al.alcIsExtensionPresent, "alcIsExtensionPresent");
    lib.find(al.alcMakeContextCurrent, "alcMakeContextCurrent");
    lib.find(al.alcOpenDevice, "alcOpenDevice");
    al.ok = lib.all_found();
    if (!al.ok) log_warning("audio: the OpenAL library lacks a function the game needs; the game runs muted");
  });
  return al.ok;
}

// Asking for the error also clears it, so call this once per failure. It needs the library's
// functions to be loaded.
const char* alc_error_text(ALCdevice* device) {
  switch (al.alcGetError(device)) {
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

// With Opening::now the work happens on the calling thread, and settle() finds it finished at
// once. Opening::later does nothing here, and cues queue until start_opening() has run and the
// device is open.
AudioDevice::AudioDevice(Opening opening) {
  if (opening == Opening::in_background) {
    start_opening();
  } else if (opening == Opening::now) {
    open();
    settle();
  }
}

void AudioDevice::start_opening() {
  // A joinable thread means the opening is under way or not yet taken over; opened_ covers the
  // time after settle() has joined it, and a device opened without a thread.
  if (opener_.joinable() || opened_.load(std::memory_order_acquire)) return;
  opener_ = std::thread([this] { open(); });
}

void AudioDevice::open() {
  // However it ends, the opening is over: the other thread may look.
  struct Done {
    std::atomic<bool>& opened;
    ~Done() { opened.store(true, std::memory_order_release); }
  } done{opened_};
  // The guard above is declared first, so it is destroyed on every return below, after the fields
  // have been written. Its release store pairs with the acquire loads of opened_, which makes
  // those fields visible to the other thread.
  if (!load_openal()) return;
  device_ = al.alcOpenDevice(nullptr);
  if (!device_) {
    log_warning("audio: no sound device could be opened; the game runs muted");
    return;
  }
  // No effect sends: the game uses no effects, and OpenAL Soft sets aside
  // room for each send on each of its 256 voices (0.8 MB for the default two).
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
  // The current context belongs to the whole process, not to a thread, so the thread that plays
  // cues can use the one made current here.
  context_ = al.alcCreateContext(device_, attributes);
  if (!context_ || al.alcMakeContextCurrent(context_) != ALC_TRUE) {
    // The error is read before the clean-up calls, which could replace it.
    log_warning(std::string("audio: the sound device refused a context (") + alc_error_text(device_) +
                "); the game runs muted");
    // The context may exist even though it could not be made current, and it has to go before its
    // device is closed. Both fields end up null, so muted() stays true.
    if (context_) al.alcDestroyContext(context_);
    context_ = nullptr;
    al.alcCloseDevice(device_);
    device_ = nullptr;
    return;
  }
  al.alGetError();  // start from a clean error state
  // OpenAL Soft mixes silence all the time; pausing the device while no cue
  // plays keeps a still game from costing processor time.
  if (al.alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) {
    // Without the extension both pointers stay null. The code that pauses checks for both, since a
    // device paused with no way to resume would stay silent.
    pause_ = reinterpret_cast<LPALCDEVICEPAUSESOFT>(al.alcGetProcAddress(device_, "alcDevicePauseSOFT"));
    resume_ = reinterpret_cast<LPALCDEVICERESUMESOFT>(al.alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
  }
}

bool AudioDevice::settle() {
  if (settled_) return true;
  if (!opened_.load(std::memory_order_acquire)) return false;
  // The thread has already raised opened_, its last step, so this join hardly waits.
  if (opener_.joinable()) opener_.join();
  // Set before the two steps below, because set_suspended() and play() call settle() again and
  // must find it done.
  settled_ = true;
  if (suspend_wanted_) set_suspended(true);
  play_waiting();
  return true;
}

void AudioDevice::play_waiting() {
  // Real time, not game time: what counts is when the player hears it.
  const auto now = std::chrono::steady_clock::now();
  int late = 0;
  // The list is emptied before anything plays. With a limit of 250 ms, a cue asked for 300 ms ago
  // is dropped and one asked for exactly 250 ms ago still plays.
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
  // The opening thread uses this object, so it has to finish before anything is torn down. Cues
  // still waiting are never played.
  if (opener_.joinable()) opener_.join();
  // open() closes the device itself when it gets no usable context, so nothing is left to free.
  if (!context_) return;
  // Another device object may have made its own context current since, and the deletions below act
  // on the current one.
  al.alcMakeContextCurrent(context_);
  // Sources first: a buffer still attached to a source cannot be deleted.
  for (Voice& voice : voices_) {
    al.alSourceStop(voice.source);
    al.alSourcei(voice.source, AL_BUFFER, 0);
    al.alDeleteSources(1, &voice.source);
  }
  for (auto& [key, buffer] : buffers_)
    if (buffer != 0) al.alDeleteBuffers(1, &buffer);
  al.alcMakeContextCurrent(nullptr);
  al.alcDestroyContext(context_);
  al.alcCloseDevice(device_);
}

// Returns the clip's OpenAL buffer, uploading it on first use, or 0 if it cannot play. Buffers are
// kept until the destructor, so a repeated cue costs only a lookup.
ALuint AudioDevice::buffer_for(const AudioClip& clip) {
  BufferKey key{clip.path, clip.samples.data(), clip.samples.size()};
  if (auto it = buffers_.find(key); it != buffers_.end()) return it->second;

  ALuint buffer = 0;
  const std::string name = clip.path.empty() ? std::string("(unnamed clip)") : clip.path;
  // Whole frames only: a trailing half frame of a stereo clip is dropped.
  const std::size_t frames = clip.samples.size() / std::size_t(clip.channels);
  // Five samples in a stereo clip make 2 frames, so 2 * 2 * 2 = 8 bytes are uploaded and the fifth
  // sample is left out.
  const std::size_t bytes = frames * std::size_t(clip.channels) * sizeof(int16_t);
  if (clip.channels != 1 && clip.channels != 2) {
    log_warning("audio: " + name + " has " + std::to_string(clip.channels) +
                " channels; only mono and stereo clips play");
  } else if (frames == 0 || bytes > std::size_t(INT_MAX)) {
    log_warning("audio: " + name + " is too short or too long to play");
  } else {
    // Clears any older error, so that the check below concerns only the new buffer.
    al.alGetError();
    al.alGenBuffers(1, &buffer);
    if (al.alGetError() == AL_NO_ERROR) {
      al.alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                   clip.samples.data(), ALsizei(bytes), ALsizei(clip.sample_rate));
      if (al.alGetError() != AL_NO_ERROR) {
        log_warning("audio: the sound device refused the samples of " + name);
        al.alDeleteBuffers(1, &buffer);
        buffer = 0;
      }
    } else {
      log_warning("audio: no buffer left for " + name);
      buffer = 0;
    }
  }
  // Refusals are stored too, as 0, so a bad clip is neither tried nor logged again.
  buffers_.emplace(std::move(key), buffer);
  return buffer;
}

bool AudioDevice::sounding(const Voice& voice) const {
  ALint state = AL_STOPPED;
  al.alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void AudioDevice::release(Voice& voice) {
  // Detach the buffer so a finished voice holds nothing.
  al.alSourcei(voice.source, AL_BUFFER, 0);
  voice.busy = false;
}

// Prefers an idle voice, then one that has finished, and creates a source only when neither
// exists. The caller must set busy once the cue starts, and must not keep the pointer past the
// next call, since push_back can move the voices.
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
  al.alGetError();
  al.alGenSources(1, &voice.source);
  if (al.alGetError() != AL_NO_ERROR) return nullptr;
  // Interface cues sit on the listener: no distance, no panning.
  al.alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
  al.alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  al.alSourcei(voice.source, AL_LOOPING, AL_FALSE);
  voices_.push_back(voice);
  return &voices_.back();
}

void AudioDevice::play(const AudioClip& clip, float pitch, float gain) {
  if (!settle()) {
    // While suspended, cues are dropped rather than queued, as they would be once the device is
    // open.
    if (suspend_wanted_ || clip.empty()) return;
    // The queue shares the pool's limit: a 33rd waiting cue is dropped without a log line.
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
  // update() may have paused the device when the last cue ended; a source started on a paused
  // device would not be heard.
  if (paused_ && resume_) {
    resume_(device_);
    paused_ = false;
  }
  // The finite checks come first because clamp would let a NaN through. An infinite gain becomes
  // 0, not 1, while a gain of 2.5 is clamped to 1.
  if (!std::isfinite(pitch) || pitch <= 0.0f) pitch = 1.0f;
  if (!std::isfinite(gain)) gain = 0.0f;
  gain = std::clamp(gain, 0.0f, 1.0f);

  al.alSourcei(voice->source, AL_BUFFER, ALint(buffer));
  al.alSourcef(voice->source, AL_PITCH, pitch);
  al.alSourcef(voice->source, AL_GAIN, gain);
  al.alSourcePlay(voice->source);
  voice->busy = true;
}

void AudioDevice::update() {
  // Calling settle() every frame is what lets waiting cues start soon after the opening ends, even
  // if no new cue is asked for.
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
  // Comes before settle(), which would otherwise start the waiting cues.
  waiting_.clear();
  if (!settle() || muted()) return;
  for (Voice& voice : voices_)
    if (voice.busy) {
      // OpenAL refuses to detach a buffer from a playing source, so the stop must precede
      // release().
      al.alSourceStop(voice.source);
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
  // Recorded even when the device cannot be paused, so play() still refuses new cues.
  suspended_ = suspended;
  if (!pause_ || !resume_) return;
  if (suspended && !paused_) {
    pause_(device_);
    // With no busy voice the device stays paused, and the next play() resumes it.
    paused_ = true;
  } else if (!suspended && paused_ && std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy; })) {
    resume_(device_);
    paused_ = false;
  }
}

int AudioDevice::playing() const {
  // Cues still waiting for the device are not counted.
  if (muted()) return 0;
  return int(std::count_if(voices_.begin(), voices_.end(),
                           [this](const Voice& v) { return v.busy && sounding(v); }));
}

}  // namespace lumo
