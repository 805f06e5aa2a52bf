// The first frame kept from one start for the next: its key tells frames
// apart by what they paint (pictures by their pixels, never by where they
// sit in memory), and a kept picture is given back only for its own key and
// size, whole.
#include "engine/desktop/FirstFrameCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace lumo;

namespace {

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

Surface picture(int w, int h, uint32_t colour) {
  Surface s{cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h), cairo_surface_destroy};
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s.get()));
  std::fill(data, data + size_t(cairo_image_surface_get_stride(s.get()) / 4) * size_t(h), colour);
  cairo_surface_mark_dirty(s.get());
  return s;
}

DisplayList frame_with(cairo_surface_t* surface, const char* text) {
  DisplayList list;
  list.width = 414;
  list.height = 896;
  ShapeItem shape;
  shape.rect = {10, 10, 100, 50};
  shape.color = Color::hex("#336699");
  list.items.emplace_back(shape);
  LabelItem label;
  label.rect = {10, 80, 200, 40};
  label.style.text = text;
  list.items.emplace_back(label);
  PictureItem p;
  p.rect = {0, 200, 64, 64};
  p.surface = surface;
  p.texture_width = p.texture_height = 8;
  list.items.emplace_back(GroupBegin{{0, 200, 64, 64}, 1234, 4});
  list.items.emplace_back(p);
  list.items.emplace_back(GroupEnd{});
  return list;
}

TEST(FirstFrameCache, AFrameIsKnownByWhatItPaints) {
  const Surface red = picture(8, 8, 0xff0000), red_again = picture(8, 8, 0xff0000), blue = picture(8, 8, 0x0000ff);
  const auto key = FirstFrameCache::key_of(frame_with(red.get(), "العب"));
  ASSERT_TRUE(key);
  EXPECT_EQ(FirstFrameCache::key_of(frame_with(red_again.get(), "العب")), key)
      << "the same pixels elsewhere in memory: the same frame";
  EXPECT_NE(FirstFrameCache::key_of(frame_with(blue.get(), "العب")), key) << "another picture";
  EXPECT_NE(FirstFrameCache::key_of(frame_with(red.get(), "العبي")), key) << "another text";
  DisplayList moved = frame_with(red.get(), "العب");
  std::get<ShapeItem>(moved.items[0]).rect.x += 1;
  EXPECT_NE(FirstFrameCache::key_of(moved), key) << "a shape moved";
  EXPECT_NE(FirstFrameCache::key_from(1, 414, 896, 7), FirstFrameCache::key_from(1, 414, 896, 8))
      << "another program, library, font file or locale";
  EXPECT_NE(FirstFrameCache::key_from(1, 414, 896, 7), FirstFrameCache::key_from(1, 896, 414, 7)) << "another size";
}

TEST(FirstFrameCache, AKeptPictureComesBackOnlyWholeForItsKeyAndSize) {
  const fs::path dir = fs::temp_directory_path() / ("lumo-first-frame-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path file = dir / "cache" / "first-frame";
  const FirstFrameCache kept(file);
  EXPECT_EQ(kept.load(1, 414, 896), nullptr) << "nothing kept yet";
  const Surface painted = picture(414, 896, 0x123456);
  ASSERT_TRUE(kept.keep(42, painted.get()));

  const Surface back{kept.load(42, 414, 896), cairo_surface_destroy};
  ASSERT_TRUE(back);
  const size_t bytes = size_t(cairo_image_surface_get_stride(painted.get())) * 896;
  EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(back.get()), cairo_image_surface_get_data(painted.get()), bytes), 0);
  EXPECT_EQ(kept.load(43, 414, 896), nullptr) << "another key";
  EXPECT_EQ(kept.load(42, 415, 896), nullptr) << "another size";

  fs::resize_file(file, fs::file_size(file) - 1);
  EXPECT_EQ(kept.load(42, 414, 896), nullptr) << "cut short";
  { std::ofstream(file) << "not a frame at all"; }
  EXPECT_EQ(kept.load(42, 414, 896), nullptr) << "another file";
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_EQ(kept.load(42, 414, 896), nullptr) << "a folder at its name";
  fs::remove_all(dir);
}

}  // namespace
