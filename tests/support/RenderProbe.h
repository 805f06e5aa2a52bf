#pragma once
// A drawn frame read back pixel by pixel, and where nodes land on the
// screen: for tests that check what the player would see (where ink falls,
// which colour a pixel has).
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace lumo::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int luminance() const { return (r * 30 + g * 59 + b * 11) / 100; }
  int saturation() const { return std::max({r, g, b}) - std::min({r, g, b}); }
  int distance(const Rgb& o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
};

inline Rgb rgb_of(const Color& c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }

// A drawn frame, read back pixel by pixel (every frame here is opaque).
class Picture {
 public:
  explicit Picture(cairo_surface_t* s) : surface_(s, cairo_surface_destroy) { cairo_surface_flush(s); }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  Rgb at(int x, int y) const {
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    cairo_surface_t* s = surface_.get();
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    const uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    return {int(px >> 16 & 0xff), int(px >> 8 & 0xff), int(px & 0xff)};
  }
  Rgb at(double x, double y) const { return at(int(x), int(y)); }

  // The bounding box of the pixels in `area` for which `ink` holds; empty when none.
  PxRect ink_box(const PxRect& area, const std::function<bool(Rgb)>& ink, int* count = nullptr) const {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, n = 0;
    for (int y = std::max(0, int(area.y)); y < std::min(height(), int(area.y + area.h)); ++y)
      for (int x = std::max(0, int(area.x)); x < std::min(width(), int(area.x + area.w)); ++x)
        if (ink(at(x, y))) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
          ++n;
        }
    if (count) *count = n;
    if (x1 < 0) return {};
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
  }

 private:
  std::shared_ptr<cairo_surface_t> surface_;
};

inline Picture draw(Engine& engine, Renderer& renderer) {
  const int w = int(engine.screen_size().x), h = int(engine.screen_size().y);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  renderer.draw(engine, cr, w, h);
  cairo_destroy(cr);
  return Picture(s);
}

// Where a node lands on the screen, in pixels.
inline PxRect screen_rect(Engine& engine, const Node& node) {
  const WorldRect r = node.world_rect();
  const Vec2 top_left = engine.world_to_screen(const_cast<Node&>(node).root(), {r.x, r.y + r.h});
  const Vec2 bottom_right = engine.world_to_screen(const_cast<Node&>(node).root(), {r.x + r.w, r.y});
  return {top_left.x, top_left.y, bottom_right.x - top_left.x, bottom_right.y - top_left.y};
}

}  // namespace lumo::test
