#pragma once
// The sprite styles, drawn by code: flat and raised letter squares, circles,
// rounded panels with soft shadows, and the little shapes of a particle burst.
#include <cairo.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/render/DisplayList.h"

namespace lumo {

class Sprites {
 public:
  Sprites() = default;
  ~Sprites();
  Sprites(const Sprites&) = delete;
  Sprites& operator=(const Sprites&) = delete;

  // The colour with its red, green and blue scaled by `factor` (below 1 darkens).
  static Color shade(const Color& c, float factor);
  // How tall the lower edge of a raised square `height` pixels high is; its face is the rest.
  static double raised_edge(double height);
  // A closed rounded-rectangle path; the radius is clamped to half the shorter side.
  static void rounded_rect(cairo_t* cr, const PxRect& r, double radius);

  // The whole Image: shadow, body in its sprite style, outline.
  void paint(cairo_t* cr, const ShapeItem& shape);
  // One particle at (x, y): a rounded square or, with `star`, a five-pointed star,
  // `size` pixels across, turned by `spin` radians.
  static void paint_particle(cairo_t* cr, bool star, double x, double y, double size, double spin,
                             const Color& color);
  // Forgets the shadows the frame just painted did not use, once there are
  // many; with `let_go`, however few there are (a scene has closed).
  void end_frame(bool let_go);

 private:
  void paint_shadow(cairo_t* cr, const ShapeItem& s, double radius);
  static void set_blend(cairo_t* cr, const ShapeItem& s, double top);
  // False when the shape is not one whose blend can be kept (see the .cpp).
  bool paint_backdrop(cairo_t* cr, const ShapeItem& s, double radius);

  // The last large opaque blend, kept while it is painted again: one strip
  // of it (its rows are each one colour), keyed by the strip's size and the colours.
  using BackdropKey = std::tuple<int, int, float, float, float, float, float, float, float, float, float>;
  cairo_surface_t* backdrop_ = nullptr;
  BackdropKey backdrop_key_{};

  // A shadow's mask depends only on the shape's size, corners and spread,
  // so each is drawn once and then stamped: a panel's shadow takes eight
  // antialiased fills to build.
  using ShadowKey = std::tuple<int, int, int, int, int>;  // sprite, width, height, radius, spread
  struct Shadow {
    cairo_surface_t* mask = nullptr;
    int pad = 0;
    uint64_t used = 0;
  };
  std::map<ShadowKey, Shadow> shadows_;
  size_t shadow_bytes_ = 0;
  uint64_t frame_ = 1;
};

}  // namespace lumo
