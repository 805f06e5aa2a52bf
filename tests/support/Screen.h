/*
 * Constructing a Screen draws one frame and keeps its pixels, so later engine changes show only in
 * a newly built Screen; copies share one surface.
 */
#pragma once
// What the player would see, as pixels: the engine's screen drawn by the real
// renderer into memory, read back by screen coordinates.
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace lumo::test {

struct Pixel {
  int r = 0, g = 0, b = 0;
  // The largest channel difference, not a sum: (10, 20, 30) against (13, 20, 25) gives 5.
  int distance(const Pixel& o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
};

class Screen {
 public:
  explicit Screen(Engine& engine) {
    const Vec2 s = engine.screen_size();
    w_ = int(s.x), h_ = int(s.y);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_);
    cairo_t* cr = cairo_create(surface);
    Renderer renderer;
    renderer.draw(engine, cr, w_, h_);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    surface_.reset(surface, cairo_surface_destroy);
  }
  int width() const { return w_; }
  int height() const { return h_; }
  Pixel at(int x, int y) const {
    // Outside coordinates read the nearest edge pixel, so x = -3 reads column 0.
    x = std::clamp(x, 0, w_ - 1);
    y = std::clamp(y, 0, h_ - 1);
    cairo_surface_t* s = surface_.get();
    // The stride counts bytes and may include padding, so the row is found before the cast to
    // 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    const uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    // Alpha, the top byte, is dropped: 0xffff8000 gives 255, 128, 0.
    return {int(px >> 16 & 0xff), int(px >> 8 & 0xff), int(px & 0xff)};
  }

 private:
  int w_ = 0, h_ = 0;
  std::shared_ptr<cairo_surface_t> surface_;
};

}  // namespace lumo::test
