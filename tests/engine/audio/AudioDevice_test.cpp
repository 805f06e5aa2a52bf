// The sound device against OpenAL Soft's wave writer: what the mixer writes to
// the file is what a player would hear, so the checks listen to that file.
//
// OpenAL Soft reads its configuration once per process, at the first call. All
// tests here therefore share one configuration (wave writer, one output file
// in a temporary folder), set before any device opens, and no test depends on
// running before or after another. The muted case takes the output file away
// (a folder sits in its place), so the only backend there is cannot open.
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Log.h"

namespace fs = std::filesystem;

namespace lumo {
namespace {

constexpr int kRate = 44100;

// One wave-writer setup per process; the folder goes when the process ends.
class WaveOutput {
 public:
  static WaveOutput& get() {
    static WaveOutput output;
    return output;
  }
  const fs::path& file() const { return file_; }

 private:
  WaveOutput() {
    std::string pattern = (fs::temp_directory_path() / "lumo_audio_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    file_ = dir_ / "out.wav";
    const fs::path conf = dir_ / "alsoft.conf";
    std::ofstream(conf) << "[general]\n"
                           "drivers = wave\n"
                           "channels = stereo\n"
                           "sample-type = int16\n"
                           "frequency = "
                        << kRate
                        << "\n"
                           "hrtf = false\n"
                           "dither = false\n"
                           "[wave]\n"
                           "file = "
                        << file_.string() << "\n";
    // The test runner asks for the null backend; this program listens instead.
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
  }
  ~WaveOutput() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_, file_;
};

// The mixed output as one mono signal (channels averaged), in [-1, 1].
struct Recording {
  int rate = 0;
  std::vector<double> samples;
};

uint32_t le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
  return v;
}

Recording read_wave(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Recording rec;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return rec;
  int format = 0, channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    size_t size = le(b, at + 4, 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      format = int(le(b, body, 2));
      channels = int(le(b, body + 2, 2));
      rec.rate = int(le(b, body + 4, 4));
      bits = int(le(b, body + 14, 2));
      if (format == 0xFFFE) format = int(le(b, body + 24, 2));  // extensible: the sub-format
    } else if (id == "data") {
      // The writer fills in the data size when it stops; trust the file's end otherwise.
      if (size == 0 || body + size > b.size()) size = b.size() - body;
      const int width = bits / 8;
      if (channels <= 0 || width <= 0) return rec;
      const size_t frames = size / size_t(width * channels);
      for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
          size_t p = body + (f * channels + c) * width;
          if (format == 1 && bits == 16) {
            sum += int16_t(le(b, p, 2)) / 32768.0;
          } else if (format == 3 && bits == 32) {
            uint32_t u = le(b, p, 4);
            float x;
            std::memcpy(&x, &u, 4);
            sum += x;
          }
        }
        rec.samples.push_back(sum / channels);
      }
      break;
    }
    at = body + size + (size & 1);
  }
  return rec;
}

AudioClip sine_clip(const std::string& path, double hz, double seconds, double amplitude) {
  AudioClip clip;
  clip.path = path;
  clip.sample_rate = kRate;
  clip.channels = 1;
  const int n = int(seconds * kRate);
  for (int i = 0; i < n; ++i)
    clip.samples.push_back(int16_t(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / kRate))));
  return clip;
}

// Lets the wave writer catch up, calling update() as a frame would.
void pump(AudioDevice& device, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    device.update();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Waits for every cue to end; the bound only guards against a hang.
void pump_until_quiet(AudioDevice& device) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (device.playing() > 0 && std::chrono::steady_clock::now() < end) pump(device, 0.05);
  device.update();
}

// The span of the recording louder than a small fraction of its peak.
struct Span {
  size_t begin = 0, end = 0;
  double seconds(int rate) const { return double(end - begin) / rate; }
};
Span sounding_span(const std::vector<double>& x) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  Span s;
  if (peak == 0) return s;
  size_t first = x.size(), last = 0;
  for (size_t i = 0; i < x.size(); ++i)
    if (std::abs(x[i]) > 0.1 * peak) first = std::min(first, i), last = i;
  s.begin = first;
  s.end = last + 1;
  return s;
}

// Frequency from rising zero crossings, placed between samples.
double zero_crossing_hz(const std::vector<double>& x, size_t begin, size_t end, int rate) {
  double first = -1, last = -1;
  int count = 0;
  for (size_t i = begin + 1; i < end; ++i)
    if (x[i - 1] < 0 && x[i] >= 0) {
      double t = double(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
      if (first < 0) first = t;
      last = t;
      ++count;
    }
  return count < 2 ? 0 : (count - 1) * rate / (last - first);
}

// Amplitude of one frequency in a Hann-windowed stretch (Goertzel).
double amplitude_at(const std::vector<double>& x, size_t begin, size_t n, double hz, int rate) {
  const double w = 2 * std::numbers::pi * hz / rate;
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < n; ++i) {
    double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
    double s = x[begin + i] * hann + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  return 4 * std::sqrt(std::max(power, 0.0)) / n;
}

TEST(AudioDevice, PitchSetsThePlaybackRateOfTheCue) {
  const fs::path out = WaveOutput::get().file();
  const AudioClip clip = sine_clip("test/sine440", 440, 0.6, 0.5);
  {
    AudioDevice device;
    ASSERT_FALSE(device.muted());
    device.play(clip, 1.2f, 0.8f);
    EXPECT_EQ(device.playing(), 1);
    pump_until_quiet(device);
    EXPECT_EQ(device.playing(), 0);
  }  // closing the device finishes the file
  const Recording rec = read_wave(out);
  ASSERT_EQ(rec.rate, kRate);
  const Span span = sounding_span(rec.samples);
  ASSERT_GT(span.end, span.begin) << "nothing was heard";
  // Played faster, the clip is both higher and shorter.
  EXPECT_NEAR(span.seconds(rec.rate), 0.6 / 1.2, 0.02);
  const size_t trim = (span.end - span.begin) / 10;
  const double hz = zero_crossing_hz(rec.samples, span.begin + trim, span.end - trim, rec.rate);
  EXPECT_NEAR(hz, 1.2 * 440, 0.02 * 1.2 * 440);
}

TEST(AudioDevice, OverlappingCuesEachPlayToTheirEnd) {
  const fs::path out = WaveOutput::get().file();
  // Both clips carry the same path on purpose: the device must still tell them apart.
  const AudioClip low = sine_clip("test/tone", 300, 1.0, 0.3);
  const AudioClip high = sine_clip("test/tone", 700, 1.0, 0.3);
  {
    AudioDevice device;
    ASSERT_FALSE(device.muted());
    device.play(low, 1.0f, 1.0f);
    pump(device, 0.4);
    device.play(high, 1.0f, 1.0f);
    EXPECT_EQ(device.playing(), 2);
    pump_until_quiet(device);
  }
  const Recording rec = read_wave(out);
  ASSERT_EQ(rec.rate, kRate);

  // Which tone sounds in each short window of the recording.
  constexpr size_t kWindow = 2048, kHop = 512;
  std::vector<double> a300, a700;
  for (size_t at = 0; at + kWindow <= rec.samples.size(); at += kHop) {
    a300.push_back(amplitude_at(rec.samples, at, kWindow, 300, rec.rate));
    a700.push_back(amplitude_at(rec.samples, at, kWindow, 700, rec.rate));
  }
  ASSERT_FALSE(a300.empty());
  const double max300 = *std::max_element(a300.begin(), a300.end());
  const double max700 = *std::max_element(a700.begin(), a700.end());
  ASSERT_GT(max300, 0.05);
  ASSERT_GT(max700, 0.05);
  // Both cues come out at the level they were given, neither masks the other.
  EXPECT_NEAR(max700 / max300, 1.0, 0.2);

  int on300 = 0, on700 = 0, both = 0;
  long first300 = -1, first700 = -1;
  for (size_t i = 0; i < a300.size(); ++i) {
    bool l = a300[i] > 0.5 * max300, h = a700[i] > 0.5 * max700;
    if (l && first300 < 0) first300 = long(i);
    if (h && first700 < 0) first700 = long(i);
    on300 += l;
    on700 += h;
    both += l && h;
  }
  const double hop = double(kHop) / rec.rate;
  // The second cue neither cut the first short nor was cut itself.
  EXPECT_NEAR(on300 * hop, 1.0, 0.1);
  EXPECT_NEAR(on700 * hop, 1.0, 0.1);
  EXPECT_LT(first300, first700);
  // They sounded together for a good part of a second.
  EXPECT_GT(both * hop, 0.2);
}

// The game opens its device in the background and asks for cues and for the
// background pause at once: whichever comes first, the opening or the asking,
// a cue asked for while the game is paused never starts, and once open and
// resumed the device plays as usual. (The wave writer's file is not read
// here: OpenAL Soft's writer spoils its header when paused and resumed.)
TEST(AudioDevice, OpenedInTheBackgroundItKeepsWhatWasAskedMeanwhile) {
  WaveOutput::get();
  const AudioClip clip = sine_clip("test/sine440", 440, 0.3, 0.5);
  {
    AudioDevice device(AudioDevice::Opening::in_background);
    device.set_suspended(true);
    device.play(clip, 1.0f, 1.0f);  // most likely still opening: dropped
    device.update();
    device.stop_all();
    EXPECT_TRUE(device.suspended());
    device.wait_until_open();
    ASSERT_FALSE(device.muted());
    EXPECT_TRUE(device.suspended()) << "the pause asked for while opening was lost";
    device.play(clip, 1.0f, 1.0f);
    EXPECT_EQ(device.playing(), 0);
    device.set_suspended(false);
    device.play(clip, 1.0f, 1.0f);
    EXPECT_EQ(device.playing(), 1);
    pump_until_quiet(device);
    EXPECT_EQ(device.playing(), 0);
  }
}

// The desktop game opens its device only once its first frame is on the
// screen. A cue asked for before then plays as soon as the device is open;
// one that would come more than kLateCue after it was asked is dropped, and
// the log says so.
TEST(AudioDevice, OpenedLaterItPlaysTheCuesThatWaitedUnlessTooLate) {
  WaveOutput::get();
  const AudioClip clip = sine_clip("test/sine440", 440, 0.3, 0.5);
  struct Case {
    const char* name;
    std::chrono::milliseconds wait;  // between the cue and the opening
    int playing;
  };
  const Case cases[] = {{"in time", std::chrono::milliseconds(0), 1},
                        {"too late", AudioDevice::kLateCue + std::chrono::milliseconds(100), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::get().clear();
    AudioDevice device(AudioDevice::Opening::later);
    device.play(clip, 1.0f, 1.0f);
    device.update();
    EXPECT_TRUE(device.muted()) << "nothing opens before start_opening()";
    std::this_thread::sleep_for(c.wait);
    device.start_opening();
    device.wait_until_open();
    ASSERT_FALSE(device.muted());
    EXPECT_EQ(device.playing(), c.playing);
    EXPECT_EQ(Log::get().contains("came too late"), c.playing == 0);
    pump_until_quiet(device);
  }
}

TEST(AudioDevice, WithoutADeviceTheGameRunsMuted) {
  const fs::path out = WaveOutput::get().file();
  // A folder where the writer wants its file: the one backend there is fails to open.
  fs::remove(out);
  fs::create_directory(out);
  Log::get().clear();
  {
    AudioDevice device;
    EXPECT_TRUE(device.muted());
    device.play(sine_clip("test/sine", 440, 0.2, 0.5), 1.0f, 1.0f);
    device.update();
    EXPECT_EQ(device.playing(), 0);
  }
  const auto lines = Log::get().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("warning: audio:"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("muted"), std::string::npos) << lines[0];
  fs::remove(out);
}

}  // namespace
}  // namespace lumo
