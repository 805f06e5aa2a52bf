// The committed interface sounds and their generator: the files in
// content/sounds must be exactly what tools/soundgen writes today, and each
// cue must be a short, unclipped clip that starts and ends in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(LUMO_CONTENT_DIR) / "sounds";
const fs::path kTool = fs::path(LUMO_BINARY_DIR) / "tools" / "soundgen";

// Every cue the game plays; a renamed or missing one would play as silence.
const std::set<std::string> kCues = {"click_square", "click_btn",  "collect_coins",
                                     "collect_help", "collect_hint", "true_effect",
                                     "false_effect", "old_effect",  "map_zoom"};

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> wave_names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".wav") names.insert(entry.path().stem().string());
  return names;
}

uint32_t le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
  return v;
}

TEST(Soundgen, CommittedSoundsMatchTheGenerator) {
  ASSERT_TRUE(fs::exists(kTool)) << kTool << " is missing: build the soundgen target";
  std::string pattern = (fs::temp_directory_path() / "lumo_soundgen_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path out = pattern;
  const std::string command = "'" + kTool.string() + "' '" + out.string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  EXPECT_EQ(wave_names(out), kCues);
  EXPECT_EQ(wave_names(kSounds), kCues) << "content/sounds holds files the generator does not make";
  for (const std::string& name : kCues) {
    const std::string fresh = read_bytes(out / (name + ".wav"));
    const std::string committed = read_bytes(kSounds / (name + ".wav"));
    EXPECT_FALSE(fresh.empty()) << name;
    // Byte equality: regenerate with `soundgen` and commit the result.
    EXPECT_TRUE(fresh == committed) << name << ".wav differs from the generator's output";
  }
  fs::remove_all(out);
}

TEST(Soundgen, EveryCueIsShortSoftAndUnclipped) {
  for (const std::string& name : kCues) {
    SCOPED_TRACE(name);
    const std::string b = read_bytes(kSounds / (name + ".wav"));
    ASSERT_GE(b.size(), 44u);
    ASSERT_EQ(b.substr(0, 4), "RIFF");
    ASSERT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(b, 20, 2), 1u) << "PCM";
    EXPECT_EQ(le(b, 22, 2), 1u) << "mono";
    EXPECT_EQ(le(b, 24, 4), 44100u);
    EXPECT_EQ(le(b, 34, 2), 16u);
    ASSERT_EQ(b.substr(36, 4), "data");
    const size_t count = le(b, 40, 4) / 2;
    ASSERT_EQ(44 + count * 2, b.size());

    const double seconds = double(count) / 44100;
    EXPECT_GE(seconds, 0.08);
    EXPECT_LE(seconds, 0.6);

    int peak = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(int16_t(le(b, 44 + 2 * i, 2)))));
    // Around -6 dBFS: well clear of full scale, and not too faint to hear.
    EXPECT_LT(peak, 32767 / 2 + 1000);
    EXPECT_GT(peak, 32767 / 3);
    // Starting and ending near silence: no click when the cue starts or stops.
    const int first = std::abs(int(int16_t(le(b, 44, 2))));
    const int last = std::abs(int(int16_t(le(b, 44 + 2 * (count - 1), 2))));
    EXPECT_LT(first, 330);
    EXPECT_LT(last, 330);
  }
}

}  // namespace
