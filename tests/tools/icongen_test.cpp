// The launcher icon's generator: every size asked for, at that size, drawn
// from the content's palette, with the letter on its tile; bad requests refused.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kTool = fs::path(LUMO_BINARY_DIR) / "tools" / "icongen";

struct Rgba {
  int r, g, b, a;
};

// One PNG in memory, with its pixels un-premultiplied.
class Png {
 public:
  explicit Png(const fs::path& file) : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Png() { cairo_surface_destroy(surface_); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  Rgba at(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    const int a = int(p >> 24);
    auto un = [a](uint32_t c) { return a ? int((c & 0xff) * 255 / uint32_t(a)) : 0; };
    return {un(p >> 16), un(p >> 8), un(p), a};
  }

 private:
  cairo_surface_t* surface_;
};

class IcongenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kTool)) << kTool << " is missing: build the icongen target";
    std::string pattern = (fs::temp_directory_path() / "lumo_icongen_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  int run(const std::string& args) {
    const std::string command = "'" + kTool.string() + "' " + args + " > '" + (dir_ / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path icon(int size) const {
    return dir_ / "icons" / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "lumo.png";
  }
  fs::path dir_;
};

TEST_F(IcongenTest, DrawsEverySizeFromTheShippedPalette) {
  ASSERT_EQ(run("'" + (dir_ / "icons").string() + "' lumo 16 48 256"), 0);
  for (int size : {16, 48, 256}) {
    SCOPED_TRACE(size);
    const Png png(icon(size));
    ASSERT_TRUE(png.ok());
    ASSERT_EQ(png.width(), size);
    ASSERT_EQ(png.height(), size);
    // A rounded card with a margin: the corners stay see-through.
    EXPECT_EQ(png.at(0, 0).a, 0);
    EXPECT_EQ(png.at(size - 1, size - 1).a, 0);
    // The menu's blend: warm orange at the top, purple at the bottom.
    const Rgba top = png.at(size / 2, int(size * 0.09));
    EXPECT_EQ(top.a, 255);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 140);
    const Rgba bottom = png.at(size / 2, int(size * 0.92));
    EXPECT_GT(bottom.b, bottom.g);
    // The tile's face is white, with a dark letter on it.
    int white = 0, ink = 0;
    for (int y = int(size * 0.25); y < int(size * 0.65); ++y)
      for (int x = int(size * 0.25); x < int(size * 0.75); ++x) {
        const Rgba p = png.at(x, y);
        if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
        if (p.r < 110 && p.g < 110 && p.b < 110) ++ink;
      }
    const int area = int(size * 0.4) * int(size * 0.5);
    EXPECT_GT(white, area / 3) << "no white tile";
    EXPECT_GT(ink, area / 40) << "no letter on the tile";
  }
}

TEST_F(IcongenTest, TakesTheBlendFromTheContent) {
  fs::create_directories(dir_ / "content/game_data");
  std::ofstream(dir_ / "content/game_data/gamedata.json") << R"({"ColorA": "#00c000", "ColorC": "#0000c0"})";
  ASSERT_EQ(run("--content-dir '" + (dir_ / "content").string() + "' '" + (dir_ / "icons").string() + "' lumo 64"), 0);
  const Png png(icon(64));
  ASSERT_TRUE(png.ok());
  const Rgba top = png.at(32, 4);
  EXPECT_GT(top.g, 150);
  EXPECT_LT(top.r, 80);
  const Rgba bottom = png.at(32, 59);
  EXPECT_GT(bottom.b, 150);
  EXPECT_LT(bottom.g, 80);
}

TEST_F(IcongenTest, RefusesWhatItCannotDraw) {
  const std::string out = "'" + (dir_ / "icons").string() + "'";
  struct Case {
    const char* name;
    std::string args;
    int status;
  };
  const Case cases[] = {
      {"no sizes", out + " lumo", 2},
      {"too small to draw", out + " lumo 8", 2},
      {"not a number", out + " lumo 48px", 2},
      {"no palette", "--content-dir '" + (dir_ / "nowhere").string() + "' " + out + " lumo 48", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.args), c.status) << c.name;
  EXPECT_FALSE(fs::exists(dir_ / "icons")) << "a refused run wrote icons";
}

}  // namespace
