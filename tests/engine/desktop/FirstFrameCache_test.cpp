// The first frame kept from one start for the next: given back whole, with
// what its renderer knew of it, only for its own key and size; anything
// else at its name is refused.
#include "engine/desktop/FirstFrameCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace lumo;

namespace {

TEST(FirstFrameCache, AKeptFrameComesBackWholeOnlyForItsKeyAndSize) {
  const fs::path dir = fs::temp_directory_path() / ("lumo-first-frame-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path file = dir / "cache" / "first-frame";
  const FirstFrameCache cache(file);
  EXPECT_FALSE(cache.load(1, 414, 896)) << "nothing kept yet";

  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> picture{
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, 414, 896), cairo_surface_destroy};
  auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(picture.get()));
  const size_t bytes = size_t(cairo_image_surface_get_stride(picture.get())) * 896;
  for (size_t i = 0; i < bytes / 4; ++i) pixels[i] = uint32_t(i * 2654435761u) & 0xffffff;
  cairo_surface_mark_dirty(picture.get());
  Renderer::Painted painted;
  painted.width = 414;
  painted.height = 896;
  painted.background = Color::hex("#204060");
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

  fs::resize_file(file, fs::file_size(file) - 1);
  EXPECT_FALSE(cache.load(42, 414, 896)) << "cut short";
  { std::ofstream(file) << "not a frame at all"; }
  EXPECT_FALSE(cache.load(42, 414, 896)) << "another file";
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_FALSE(cache.load(42, 414, 896)) << "a folder at its name";
  fs::remove_all(dir);
}

TEST(FirstFrameCache, TheKeyTellsSizesAndSurroundingsApart) {
  EXPECT_EQ(FirstFrameCache::key_from(414, 896, 7), FirstFrameCache::key_from(414, 896, 7));
  EXPECT_NE(FirstFrameCache::key_from(414, 896, 7), FirstFrameCache::key_from(414, 896, 8))
      << "another program, library, font file or locale";
  EXPECT_NE(FirstFrameCache::key_from(414, 896, 7), FirstFrameCache::key_from(896, 414, 7));
  // In one process, with the game's faces, the same every time it is asked.
  const auto key = FirstFrameCache::key_of(414, 896);
  ASSERT_TRUE(key);
  EXPECT_EQ(FirstFrameCache::key_of(414, 896), key);
}

}  // namespace
