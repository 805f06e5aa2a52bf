// The first frame kept from one start for the next: given back whole, with
// what its renderer knew of it, only for its own key and size; anything
// else at its name is refused.
#include "engine/desktop/FirstFrameCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace lumo;

namespace {

TEST(FirstFrameCache, AKeptFrameComesBackWholeOnlyForItsKeyAndSize) {
  // The process id keeps test runs going on at the same time apart; leftovers under the same name
  // are removed first.
  const fs::path dir = fs::temp_directory_path() / ("lumo-first-frame-" + std::to_string(getpid()));
  fs::remove_all(dir);
  // The folder "cache" is not made here, so keep() has to create it.
  const fs::path file = dir / "cache" / "first-frame";
  const FirstFrameCache cache(file);
  EXPECT_FALSE(cache.load(1, 414, 896)) << "nothing kept yet";

  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> picture{
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, 414, 896), cairo_surface_destroy};
  auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(picture.get()));
  const size_t bytes = size_t(cairo_image_surface_get_stride(picture.get())) * 896;
  // The product wraps at 32 bits, which scatters the values so that shifted or repeated rows would
  // fail the memcmp. The mask clears the top byte, which RGB24 does not use.
  for (size_t i = 0; i < bytes / 4; ++i) pixels[i] = uint32_t(i * 2654435761u) & 0xffffff;
  // Cairo has to be told when pixels are written behind its back.
  cairo_surface_mark_dirty(picture.get());
  Renderer::Painted painted;
  painted.width = 414;
  painted.height = 896;
  painted.background = Color::hex("#204060");
  // One item has a print of 0 and one has fractional bounds: the list must come back with neither
  // dropped nor rounded.
  painted.items = {{0x1234, {0, 0, 414, 896}}, {0, {10, 20, 30, 40}}, {0xfeed, {1.5, 2.5, 3, 4}}};
  ASSERT_TRUE(cache.keep(42, picture.get(), painted));

  const auto back = cache.load(42, 414, 896);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(back->picture.get()), pixels, bytes), 0);
  EXPECT_EQ(back->painted.background, painted.background);
  ASSERT_EQ(back->painted.items.size(), 3u);
  EXPECT_EQ(back->painted.items[2].print, 0xfeedu);
  EXPECT_EQ(back->painted.items[2].bounds.x, 1.5);
  EXPECT_FALSE(cache.load(43, 414, 896)) << "another key";
  EXPECT_FALSE(cache.load(42, 415, 896)) << "another size";

  {
    // Opened for reading and writing, so the file is not truncated. The closing brace flushes the
    // byte before the next load.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-1000, std::ios::end);
    f.put('\x5a');  // a pixel damaged on the disk, the size as it was
  }
  EXPECT_FALSE(cache.load(42, 414, 896)) << "damaged";
  fs::resize_file(file, fs::file_size(file) - 1);
  EXPECT_FALSE(cache.load(42, 414, 896)) << "cut short";
  // Writes a good frame over the damaged one, so that the link below leads to valid data and is
  // refused only for being a link.
  ASSERT_TRUE(cache.keep(42, picture.get(), painted));
  fs::rename(file, dir / "elsewhere");
  fs::create_symlink(dir / "elsewhere", file);
  EXPECT_FALSE(cache.load(42, 414, 896)) << "a link is not followed";
  fs::remove(file);
  // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
  // the test here.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  EXPECT_FALSE(cache.load(42, 414, 896)) << "a FIFO: refused, not waited on";
  fs::remove(file);
  { std::ofstream(file) << "not a frame at all"; }
  EXPECT_FALSE(cache.load(42, 414, 896)) << "another file";
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_FALSE(cache.load(42, 414, 896)) << "a folder at its name";
  fs::remove_all(dir);
}

TEST(FirstFrameCache, TheKeyIsTheSameEachTimeAndChangesWithWhatTextIsDrawnUnder) {
  // In one process, with the game's faces, the same each time it is asked.
  const auto key = FirstFrameCache::key_of(414, 896);
  ASSERT_TRUE(key);
  EXPECT_EQ(FirstFrameCache::key_of(414, 896), key);
  EXPECT_NE(FirstFrameCache::key_of(896, 414), key) << "another size";
  for (const char* name : {"LANG", "LANGUAGE", "FREETYPE_PROPERTIES"}) {
    SCOPED_TRACE(name);
    const char* was = getenv(name);
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards `was` only
    // tells whether the variable was set, since unset and empty are put back differently.
    const std::string saved = was ? was : "";
    setenv(name, "xx_YY.UTF-8", 1);
    EXPECT_NE(FirstFrameCache::key_of(414, 896), key);
    if (was)
      setenv(name, saved.c_str(), 1);
    else
      unsetenv(name);
    // The old key returns with the old environment, so the key follows the variables as they are
    // at each call. It also shows that this round leaves nothing behind for the next.
    EXPECT_EQ(FirstFrameCache::key_of(414, 896), key);
  }
}

}  // namespace
