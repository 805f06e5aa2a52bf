// soundgen: synthesises the game's interface cues and the map's zoom sound.
//
//   soundgen [out_dir]      (default: the content folder's sounds/)
//
// Every sound is made here from sines, a few inharmonic partials and filtered
// noise, so we own all of it and can tune it in code. Output is 16-bit mono
// 44.1 kHz WAV. The noise comes from our own fixed-seed generator and nothing
// depends on the clock, so running the tool again gives the same bytes; a test
// checks that the committed files still match what this program writes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#ifndef LUMO_CONTENT_DIR
#define LUMO_CONTENT_DIR "content"
#endif

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Every cue peaks at -6 dBFS: loud enough over music, far from clipping.
constexpr double kPeak = 0.5;

using Signal = std::vector<double>;

Signal silence(double seconds) { return Signal(size_t(std::lround(seconds * kRate)), 0.0); }

// xorshift32: the exact same noise on every machine and library, unlike the
// distributions of <random>, whose output the standard leaves open.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// A quick rise and an exponential fall: the shape of anything struck or plucked.
double strike(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return std::sin(0.5 * std::numbers::pi * t / attack);
  return std::exp(-(t - attack) / decay);
}

// A smooth swell and fade (raised sine), for breathy sounds that start soft.
double swell(double t, double length, double peak_at) {
  if (t <= 0 || t >= length) return 0;
  double x = t < peak_at ? t / peak_at : 1.0 + (t - peak_at) / (length - peak_at);
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

struct Partial {
  double ratio;  // of the note's frequency
  double level;
  double decay;  // seconds; upper partials die sooner, which is what makes a bell ring
};

// One struck note made of partials, mixed into `out` starting at `at` seconds.
// `glide` bends the pitch by that factor over the note (1 = steady).
void add_note(Signal& out, double at, double hz, double attack, const std::vector<Partial>& partials,
              double gain, double glide = 1.0, double glide_time = 0.1) {
  const size_t start = size_t(std::lround(at * kRate));
  std::vector<double> phase(partials.size(), 0.0);
  for (size_t i = start; i < out.size(); ++i) {
    const double t = double(i - start) / kRate;
    const double bend = std::pow(glide, std::min(t / glide_time, 1.0));
    double v = 0;
    for (size_t p = 0; p < partials.size(); ++p) {
      phase[p] += kTwoPi * hz * bend * partials[p].ratio / kRate;
      v += partials[p].level * strike(t, attack, partials[p].decay) * std::sin(phase[p]);
    }
    out[i] += gain * v;
  }
}

// Noise through two Chamberlin state-variable band-passes in a row, with the
// centre moving over time: the way a swoosh sounds is where its noise band
// travels. Two stages keep the band's skirts steep, so the hiss above it stays
// quiet and the sound stays soft.
Signal swept_noise(double seconds, uint32_t seed, const std::function<double(double)>& centre_hz,
                   double damping) {
  Signal out = silence(seconds);
  Noise noise(seed);
  double low[2] = {0, 0}, band[2] = {0, 0};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate;
    const double f = 2 * std::sin(std::numbers::pi * std::min(centre_hz(t), kRate / 6.0) / kRate);
    double x = noise.next();
    for (int stage = 0; stage < 2; ++stage) {
      const double high = x - low[stage] - damping * band[stage];
      band[stage] += f * high;
      low[stage] += f * band[stage];
      x = band[stage];
    }
    out[i] = x;
  }
  return out;
}

void mix(Signal& out, const Signal& in, double gain) {
  for (size_t i = 0; i < out.size() && i < in.size(); ++i) out[i] += gain * in[i];
}

// Scales to the common peak and eases out the last tenth (4 to 60 ms) so a
// ringing note is let go rather than cut.
std::vector<int16_t> finish(Signal s) {
  const double fade_seconds = std::clamp(0.1 * double(s.size()) / kRate, 0.004, 0.06);
  const size_t fade = std::min(s.size(), size_t(fade_seconds * kRate));
  for (size_t i = 0; i < fade; ++i)
    s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(fade));
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  std::vector<int16_t> pcm(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    pcm[i] = int16_t(std::lround(peak > 0 ? s[i] / peak * kPeak * 32767 : 0.0));
  return pcm;
}

// --- the cues -------------------------------------------------------------

// A soft wooden tap for a board square: a low sine knocked down in pitch,
// with a breath of dull noise for the contact.
Signal click_square() {
  Signal s = silence(0.08);
  add_note(s, 0.0, 900, 0.001, {{1.0, 1.0, 0.012}, {1.5, 0.25, 0.006}}, 1.0, 0.6, 0.02);
  Signal tap = swept_noise(0.08, 11, [](double) { return 1200.0; }, 1.2);
  for (size_t i = 0; i < tap.size(); ++i) tap[i] *= strike(double(i) / kRate, 0.0005, 0.003);
  mix(s, tap, 0.6);
  return s;
}

// A brighter click for buttons: higher, with a crisp edge and a tiny ring.
Signal click_btn() {
  Signal s = silence(0.1);
  add_note(s, 0.0, 1900, 0.0008, {{1.0, 1.0, 0.018}, {2.02, 0.35, 0.008}, {3.1, 0.15, 0.004}}, 1.0,
           0.85, 0.015);
  Signal tick = swept_noise(0.1, 23, [](double) { return 5000.0; }, 0.9);
  for (size_t i = 0; i < tick.size(); ++i) tick[i] *= strike(double(i) / kRate, 0.0003, 0.002);
  mix(s, tick, 0.5);
  return s;
}

// Coins: three quick metallic pings climbing, each with the inharmonic
// partials of a small struck disc.
Signal collect_coins() {
  Signal s = silence(0.5);
  const std::vector<Partial> coin = {
      {1.0, 1.0, 0.11}, {2.32, 0.45, 0.06}, {4.25, 0.2, 0.03}, {6.63, 0.06, 0.015}};
  add_note(s, 0.00, 1568.0, 0.001, coin, 0.8);   // G6
  add_note(s, 0.07, 2093.0, 0.001, coin, 0.85);  // C7
  add_note(s, 0.14, 2637.0, 0.001, coin, 1.0);   // E7
  return s;
}

// Help: a sparkle, a scatter of tiny high glints from a pentatonic set that
// drift upwards, over a faint airy shimmer.
Signal collect_help() {
  Signal s = silence(0.55);
  const double scale[] = {2349.3, 2637.0, 2960.0, 3520.0, 3951.1, 4698.6};  // D E F# A B D
  Noise pick(7);
  for (int k = 0; k < 9; ++k) {
    const double at = 0.035 * k + 0.01 * (pick.next() + 1.0);
    const int step = std::clamp(int(k * 6 / 9 + (pick.next() > 0.3 ? 1 : 0)), 0, 5);
    add_note(s, at, scale[step], 0.002, {{1.0, 1.0, 0.05}, {2.0, 0.2, 0.02}}, 0.6 + 0.04 * k);
  }
  Signal air = swept_noise(0.55, 31, [](double t) { return 6000.0 + 4000.0 * t; }, 0.5);
  for (size_t i = 0; i < air.size(); ++i) air[i] *= swell(double(i) / kRate, 0.55, 0.15);
  mix(s, air, 0.1);
  return s;
}

// Hint: a warm two-note chime, a fifth apart, rounder than the coins.
Signal collect_hint() {
  Signal s = silence(0.45);
  const std::vector<Partial> chime = {{1.0, 1.0, 0.16}, {2.0, 0.3, 0.09}, {3.0, 0.12, 0.05}};
  add_note(s, 0.00, 783.99, 0.004, chime, 0.85);  // G5
  add_note(s, 0.11, 1174.66, 0.004, chime, 1.0);  // D6
  return s;
}

// Right answer: a major arpeggio rising to the octave, the last note held.
Signal true_effect() {
  Signal s = silence(0.6);
  const std::vector<Partial> tone = {{1.0, 1.0, 0.12}, {2.0, 0.3, 0.07}, {3.0, 0.1, 0.04}};
  const double notes[] = {523.25, 659.26, 783.99};  // C5 E5 G5
  for (int k = 0; k < 3; ++k) add_note(s, 0.075 * k, notes[k], 0.005, tone, 0.8);
  add_note(s, 0.225, 1046.5, 0.005, {{1.0, 1.0, 0.2}, {2.0, 0.3, 0.1}, {3.0, 0.1, 0.05}}, 1.0);  // C6
  return s;
}

// Wrong answer: two soft notes falling, the second sagging a little further.
// Round tones and a slow attack keep it gentle, never a buzzer.
Signal false_effect() {
  Signal s = silence(0.5);
  const std::vector<Partial> soft = {{1.0, 1.0, 0.14}, {2.0, 0.15, 0.06}};
  add_note(s, 0.00, 392.0, 0.012, soft, 1.0);                               // G4
  add_note(s, 0.16, 329.63, 0.012, {{1.0, 1.0, 0.2}, {2.0, 0.12, 0.08}}, 1.0, 0.93, 0.25);  // E4, sagging
  return s;
}

// Moving items: a soft whoosh, noise in a band that travels up and back,
// swelling in and out.
Signal old_effect() {
  const double length = 0.3;
  Signal s = swept_noise(length, 43,
                         [length](double t) { return 500.0 + 1300.0 * std::sin(std::numbers::pi * t / length); },
                         0.7);
  for (size_t i = 0; i < s.size(); ++i) s[i] *= swell(double(i) / kRate, length, 0.12);
  return s;
}

// Map zoom: a rising swoosh, a noise band sweeping up three octaves over a
// faint rising tone that gives it direction.
Signal map_zoom() {
  const double length = 0.6;
  Signal s = swept_noise(length, 59, [length](double t) { return 300.0 * std::pow(12.0, t / length); },
                         0.5);
  Signal tone = silence(length);
  double phase = 0;
  for (size_t i = 0; i < tone.size(); ++i) {
    const double t = double(i) / kRate;
    phase += kTwoPi * 220.0 * std::pow(4.0, t / length) / kRate;
    tone[i] = std::sin(phase);
  }
  mix(s, tone, 0.08);
  for (size_t i = 0; i < s.size(); ++i) s[i] *= swell(double(i) / kRate, length, 0.38);
  return s;
}

struct Cue {
  const char* name;
  Signal (*make)();
};

const Cue kCues[] = {
    {"click_square", click_square}, {"click_btn", click_btn},     {"collect_coins", collect_coins},
    {"collect_help", collect_help}, {"collect_hint", collect_hint}, {"true_effect", true_effect},
    {"false_effect", false_effect}, {"old_effect", old_effect},   {"map_zoom", map_zoom},
};

void put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

std::string wave_file(const std::vector<int16_t>& pcm) {
  const uint32_t data = uint32_t(pcm.size() * 2);
  std::string out = "RIFF";
  put(out, 36 + data, 4);
  out += "WAVEfmt ";
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, 1, 2);  // mono
  put(out, kRate, 4);
  put(out, kRate * 2, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  out += "data";
  put(out, data, 4);
  for (int16_t v : pcm) put(out, uint16_t(v), 2);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: soundgen [out_dir]   (default %s/sounds)\n", LUMO_CONTENT_DIR);
    return 2;
  }
  const std::filesystem::path dir = argc == 2 ? argv[1] : LUMO_CONTENT_DIR "/sounds";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  for (const Cue& cue : kCues) {
    const std::vector<int16_t> pcm = finish(cue.make());
    const std::filesystem::path path = dir / (std::string(cue.name) + ".wav");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << wave_file(pcm);
    file.close();
    if (!file) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-16s %.3f s\n", cue.name, double(pcm.size()) / kRate);
  }
  return 0;
}
