/*
 * Checks the loader that finds pictures, sounds, texts and JSON by path below a content folder.
 * Each test fills a fresh temporary folder, asks a Resources object for things in it, and looks at
 * both the results and the shared log. The log matters as much as the values: a missing or broken
 * resource must come back empty and be reported once, however often it is asked for. The WAV cases
 * build their files byte by byte, so that sizes and formats can be made wrong on purpose.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/Log.h"

namespace fs = std::filesystem;
using lumo::Log;
using lumo::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumo-res-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds the real folder name from here on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The log is shared by the whole process, so lines left by an earlier test would spoil the
    // counts.
    Log::get().clear();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Writes a file below the test's folder, making its parent folders first and replacing a file
  // already there. Binary mode keeps the bytes exactly as given.
  void put(const std::string& rel, const std::string& bytes) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }

  // Counts log lines that contain the text; a line holding it twice still counts once.
  static size_t lines_with(const std::string& text) {
    size_t n = 0;
    for (const auto& line : Log::get().lines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  fs::path root_;
};

// Writes the low bytes of a number, lowest first, as WAV files store them: le(0x8000, 2) gives the
// bytes 00 80. Higher bytes that don't fit in the given length are left out.
std::string le(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return out;
}

// A WAV file; data_claim lets a case lie about the data chunk's size.
std::string wav(int format, int channels, int rate, int bits, const std::string& data, int64_t data_claim = -1) {
  // The 16 bytes of the format chunk in order: format, channels, rate, bytes per second, bytes per
  // frame, bits per sample. For 8-bit stereo at 8000 these last sizes are 16000 bytes per second
  // and 2 bytes per frame.
  std::string fmt = le(static_cast<uint32_t>(format), 2) + le(static_cast<uint32_t>(channels), 2) +
                    le(static_cast<uint32_t>(rate), 4) +
                    le(static_cast<uint32_t>(rate * channels * bits / 8), 4) +
                    le(static_cast<uint32_t>(channels * bits / 8), 2) + le(static_cast<uint32_t>(bits), 2);
  // A negative claim, the default, means the true size.
  const uint32_t claim = data_claim < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(data_claim);
  // A chunk we do not know, with an odd size, comes first: it must be skipped with its pad byte.
  std::string body = "WAVE" + std::string("LIST") + le(3, 4) + "abc" + '\0' + "fmt " + le(16, 4) + fmt + "data" +
                     le(claim, 4) + data;
  // The outer size is the true one even when the data chunk lies, so a case tests one wrong size
  // at a time.
  return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

TEST_F(ResourcesTest, PngReadsBackWithItsSizeAndIsCached) {
  fs::create_directories(root_ / "type1/web7");
  cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 7, 3);
  ASSERT_EQ(cairo_surface_write_to_png(made, (root_ / "type1/web7/img1.png").c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(made);

  Resources res(root_);
  const lumo::Texture texture = res.texture("type1/web7/img1");
  ASSERT_FALSE(texture.empty());
  EXPECT_EQ(texture.path, "type1/web7/img1");
  EXPECT_EQ(texture.width, 7);
  EXPECT_EQ(texture.height, 3);
  EXPECT_EQ(cairo_image_surface_get_width(texture.surface.get()), 7);
  // The same surface pointer shows that the second request was served from the cache and not
  // decoded again.
  EXPECT_EQ(res.texture("type1/web7/img1").surface, texture.surface);
  EXPECT_FALSE(res.texture("type1/web7/img1.png").empty()) << "a path may carry its extension";
  EXPECT_TRUE(Log::get().lines().empty());
}

// A picture nobody holds any more is let go, and asked for again it is read
// anew with the same pixels under a new serial; a held one stays as it is, and
// a missing one is still reported only once.
TEST_F(ResourcesTest, PicturesNobodyHoldsAreLetGoAndComeBackTheSame) {
  fs::create_directories(root_ / "pics");
  cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5, 4);
  cairo_t* cr = cairo_create(made);
  // Partly transparent, so the comparison of pixels covers alpha as well as colour.
  cairo_set_source_rgba(cr, 0.9, 0.3, 0.1, 0.8);
  cairo_rectangle(cr, 1, 1, 3, 2);
  cairo_fill(cr);
  cairo_destroy(cr);
  for (const char* name : {"held", "dropped"})
    ASSERT_EQ(cairo_surface_write_to_png(made, (root_ / "pics" / (std::string(name) + ".png")).c_str()),
              CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(made);
  const auto pixels = [](const lumo::Texture& t) {
    cairo_surface_t* s = t.surface.get();
    const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(s));
    // Takes whole rows by stride, which may be longer than the visible width.
    return std::string(data, size_t(cairo_image_surface_get_stride(s)) * size_t(t.height));
  };

  Resources res(root_);
  const lumo::Texture held = res.texture("pics/held");
  // Watches the surface without holding it; a shared_ptr here would itself keep the picture in
  // use.
  std::weak_ptr<cairo_surface_t> dropped_surface;
  std::string dropped_pixels;
  uint64_t dropped_serial = 0;
  {
    const lumo::Texture dropped = res.texture("pics/dropped");
    dropped_surface = dropped.surface;
    // Pixels and serial are copied out because the texture ends with this block.
    dropped_pixels = pixels(dropped);
    dropped_serial = dropped.serial;
    EXPECT_NE(dropped.serial, held.serial);
    res.let_go_of_unused_pictures();
    EXPECT_EQ(res.texture("pics/dropped").surface, dropped.surface) << "still held here";
  }
  // Asked for once before the letting go and once after; the single log line expected at the end
  // shows that the miss is remembered across it.
  EXPECT_TRUE(res.texture("pics/none").empty());
  res.let_go_of_unused_pictures();
  // With the block's texture gone, nothing in the test holds the picture, so an expired pointer
  // means the cache gave it up too.
  EXPECT_TRUE(dropped_surface.expired());
  EXPECT_EQ(res.texture("pics/held").surface, held.surface);

  const lumo::Texture again = res.texture("pics/dropped");
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(pixels(again), dropped_pixels);
  // A higher serial tells the picture read anew from the earlier one, though their pixels are
  // equal.
  EXPECT_GT(again.serial, dropped_serial);
  EXPECT_TRUE(res.texture("pics/none").empty());
  EXPECT_EQ(lines_with("'pics/none'"), 1u);
}

TEST_F(ResourcesTest, AbsentOrBrokenResourcesAreEmptyWithOneWarning) {
  put("pics/broken.png", "not a png");
  put("sounds/broken.wav", "RIFF....WAVE");
  Resources res(root_);
  // Asks twice, so that a second warning for the same path would show in the counts below.
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_TRUE(res.texture("pics/none").empty());
    EXPECT_TRUE(res.texture("pics/broken").empty());
    EXPECT_TRUE(res.clip("sounds/none").empty());
    EXPECT_TRUE(res.clip("sounds/broken").empty());
  }
  // An empty clip still carries the path it was asked for.
  EXPECT_EQ(res.clip("sounds/none").path, "sounds/none");
  EXPECT_FALSE(res.text("game_data/none").has_value());
  // Five paths fail: two pictures, two sounds and the text asked for above, each with one line.
  EXPECT_EQ(lines_with("warning: resources: no"), 5u);
  for (const char* path : {"'pics/none'", "'pics/broken'", "'sounds/none'", "'sounds/broken'", "'game_data/none'"})
    EXPECT_EQ(lines_with(path), 1u) << path;
  EXPECT_EQ(lines_with((root_ / "pics/none.png").string()), 1u) << "the warning names the file looked for";
}

// A record read by several parts of the start is parsed once: the second
// reader gets the same value even when the file changed between them.
TEST_F(ResourcesTest, JsonIsParsedOnceAndShared) {
  put("game_data/gamedata.json", R"({"steps": 3})");
  put("game_data/broken.json", "{not json");
  Resources res(root_);
  const nlohmann::json& first = res.json("game_data/gamedata");
  EXPECT_EQ(first.value("steps", 0), 3);
  // Changes the file behind the loader's back; the value of 3 below shows that it was not read
  // again.
  put("game_data/gamedata.json", R"({"steps": 4})");
  // Compares addresses: both callers get the one stored value and not equal copies.
  EXPECT_EQ(&res.json("game_data/gamedata"), &first);
  EXPECT_EQ(res.json("game_data/gamedata").value("steps", 0), 3);
  // A file that can't be parsed gives a discarded value, while an absent file or a refused path
  // gives null, so a caller can tell them apart.
  EXPECT_TRUE(res.json("game_data/broken").is_discarded());
  EXPECT_TRUE(res.json("game_data/none").is_null());
  EXPECT_TRUE(res.json("../outside").is_null());
}

TEST_F(ResourcesTest, TextsByPathWithOrWithoutExtension) {
  put("game_data/gamedata.json", R"({"steps": 3})");
  put("levels/one.txt", "سطر");
  Resources res(root_);
  EXPECT_EQ(res.text("game_data/gamedata"), R"({"steps": 3})");
  EXPECT_EQ(res.text("levels/one.txt"), "سطر");
  // Neither file exists here: file() works out the path and adds the extension only when the name
  // doesn't already end in it.
  EXPECT_EQ(res.file("type1/web7/img1", ".png"), root_ / "type1/web7/img1.png");
  EXPECT_EQ(res.file("a/b.png", ".png"), root_ / "a/b.png");
}

TEST_F(ResourcesTest, PathsLeavingTheContentFolderAreRefused) {
  // Something worth stealing right beside the content folder.
  put("outside.json", "{}");
  put("inside/x.json", "{}");
  // The content folder is the inner one, so outside.json exists but lies one step above it.
  Resources res(root_ / "inside");
  // Covers climbing at the start and in the middle, an absolute path, a backslash and the empty
  // path. \"x/..\" leads back to the content folder itself and is refused as well.
  for (const char* path : {"../outside", "x/../../outside", "/etc/passwd", "..\\outside", "", "..", "x/.."}) {
    SCOPED_TRACE(path);
    Log::get().clear();
    EXPECT_FALSE(res.text(path).has_value());
    EXPECT_TRUE(res.texture(path).empty());
    EXPECT_TRUE(res.clip(path).empty());
    EXPECT_TRUE(res.file(path, ".json").empty());
    // One line for each of the four calls above. Unlike missing files, refused paths are logged
    // again at every request, and the log was cleared for this round.
    EXPECT_EQ(lines_with("error: resources: refused path '" + std::string(path) + "'"), 4u);
  }
  EXPECT_TRUE(res.text("x").has_value()) << "an ordinary path still works";
}

TEST_F(ResourcesTest, WavFilesDecodeToSigned16Bit) {
  struct WavCase {
    const char* name;
    std::string bytes;
    int rate, channels;
    std::vector<int16_t> samples;  // empty: the clip must be refused
  };
  // Eight bytes that read as the samples 1, -32768, 32767 and -1, which takes in both ends of the
  // range.
  const std::string pcm16 = le(0x0001, 2) + le(0x8000, 2) + le(0x7fff, 2) + le(0xffff, 2);
  // 8-bit samples are unsigned with silence at 128, so each becomes (b - 128) * 256: 0x80 gives 0,
  // 0x00 gives -32768, 0xff gives 32512 and 0x81 gives 256. In the half-frame case nine bytes hold
  // two stereo frames of four bytes, and the last byte is dropped. The cut at 30 bytes falls
  // inside the size field of the format chunk.
  const WavCase cases[] = {
      {"16-bit mono", wav(1, 1, 22050, 16, pcm16), 22050, 1, {1, -32768, 32767, -1}},
      {"8-bit stereo widened", wav(1, 2, 8000, 8, std::string("\x80\x00\xff\x81", 4)), 8000, 2,
       {0, -32768, 32512, 256}},
      {"trailing half frame dropped", wav(1, 2, 44100, 16, pcm16 + "\x01"), 44100, 2, {1, -32768, 32767, -1}},
      {"data longer than claimed is cut at the claim", wav(1, 1, 8000, 16, pcm16, 4), 8000, 1, {1, -32768}},
      {"claim beyond the end reads what is there", wav(1, 1, 8000, 16, pcm16, 1000), 8000, 1,
       {1, -32768, 32767, -1}},
      {"24-bit refused", wav(1, 1, 8000, 24, std::string(6, '\0')), 0, 0, {}},
      {"float refused", wav(3, 1, 8000, 16, pcm16), 0, 0, {}},
      {"six channels refused", wav(1, 6, 8000, 16, std::string(12, '\0')), 0, 0, {}},
      {"no samples", wav(1, 1, 8000, 16, ""), 0, 0, {}},
      {"cut inside the header", wav(1, 1, 8000, 16, pcm16).substr(0, 30), 0, 0, {}},
  };
  int n = 0;
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new name for each case keeps its warning apart from those of the other cases, as the log
    // is not cleared between them.
    const std::string path = "sounds/s" + std::to_string(n++);
    put(path + ".wav", c.bytes);
    Resources res(root_);
    // A reference into res, so res must outlive the checks below.
    const lumo::AudioClip& clip = res.clip(path);
    EXPECT_EQ(clip.samples, c.samples);
    if (!c.samples.empty()) {
      EXPECT_EQ(clip.sample_rate, c.rate);
      EXPECT_EQ(clip.channels, c.channels);
      // samples counts every channel's values, hence the division by channels: four stereo samples
      // at 8000 are two frames, or 0.00025 seconds.
      EXPECT_DOUBLE_EQ(clip.seconds(), double(c.samples.size()) / c.channels / c.rate);
    } else {
      EXPECT_TRUE(clip.empty());
      // A file with a sound header but no samples is reported just like a broken one.
      EXPECT_EQ(lines_with("'" + path + "'"), 1u);
    }
  }
}

}  // namespace
