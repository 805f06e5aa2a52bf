#include "engine/render/Sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumo {

namespace {

constexpr double kPi = 3.14159265358979;
// Shadows kept between frames: a screen's worth, and room for a few panels popping in.
constexpr size_t kKeepShadows = 48;
constexpr size_t kKeepShadowBytes = 24u << 20;
// Blends this large are kept as a picture; smaller ones cost little to paint.
constexpr double kBackdropArea = 64.0 * 64.0;
// How wide the kept strip of a backdrop is (see paint_backdrop).
constexpr int kBackdropStrip = 64;

void set_color(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The letter squares always have slightly rounded corners unless asked for more.
double sprite_radius(const ShapeItem& s) {
  if (s.radius > 0) return s.radius;
  const double side = std::min(s.rect.w, s.rect.h);
  switch (s.sprite) {
    case Sprite::simple_square: return side * 0.12;
    case Sprite::d3_square: return side * 0.16;
    default: return 0;
  }
}

void shape_path(cairo_t* cr, Sprite sprite, const PxRect& r, double radius) {
  if (sprite == Sprite::circle) {
    cairo_save(cr);
    cairo_translate(cr, r.x + r.w / 2, r.y + r.h / 2);
    cairo_scale(cr, std::max(r.w, 1e-3) / 2, std::max(r.h, 1e-3) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    return;
  }
  Sprites::rounded_rect(cr, r, radius);
}

// A band `width` wide along the inside of the shape's edge, filled as the
// ring between the shape and the shape made smaller: the same band a stroke
// down its middle paints, for a fraction of the work (Cairo's stroker is
// several times slower than its filler, and outlines are on every button).
void fill_rim(cairo_t* cr, Sprite sprite, const PxRect& r, double radius, double width) {
  const double w = std::min(width, std::min(r.w, r.h) / 2);
  cairo_new_path(cr);
  shape_path(cr, sprite, r, radius);
  shape_path(cr, sprite, r.inflate(-w, -w), std::max(0.0, radius - w));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A key cap: the darker body shows as a band along the lower edge, the face sits
// on top of it, with a faint light line along the face's top.
void paint_d3_square(cairo_t* cr, const ShapeItem& s, double radius) {
  const PxRect& r = s.rect;
  const double edge = Sprites::raised_edge(r.h);
  set_color(cr, Sprites::shade(s.color, 0.70f));
  Sprites::rounded_rect(cr, r, radius);
  cairo_fill(cr);
  const PxRect face{r.x, r.y, r.w, r.h - edge};
  set_color(cr, s.color);
  Sprites::rounded_rect(cr, face, radius);
  cairo_fill(cr);
  const double line = std::max(1.0, r.h * 0.03);
  cairo_save(cr);
  Sprites::rounded_rect(cr, face, radius);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35 * s.color.a);
  Sprites::rounded_rect(cr, face, radius);
  Sprites::rounded_rect(cr, {face.x, face.y + line, face.w, face.h}, radius);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_restore(cr);
}

void paint_simple_square(cairo_t* cr, const ShapeItem& s, double radius) {
  set_color(cr, s.color);
  Sprites::rounded_rect(cr, s.rect, radius);
  cairo_fill(cr);
  const double line = std::max(1.0, std::min(s.rect.w, s.rect.h) * 0.035);
  set_color(cr, Sprites::shade(s.color, 0.78f));
  fill_rim(cr, Sprite::simple_square, s.rect, radius, line);
}

// A shadow without a blur filter: nested, ever smaller copies of the shape, each
// faint, so the darkness builds up towards the middle and fades out at the rim.
// Drawn into a mask with the shape's top-left at (pad, pad). The layers are
// filled into an ARGB image, which Cairo fills several times faster than an
// A8 one, and only its alpha is kept: a mask is used by its alpha alone, so
// the kept A8 copy stamps the very same pixels in a quarter of the memory
// (a board's shadow is most of a megabyte in ARGB).
cairo_surface_t* build_shadow_mask(Sprite sprite, double w, double h, double radius, double spread, int pad) {
  constexpr int kLayers = 8;
  const double drop = spread * 0.35;
  const int mw = int(w) + 2 * pad, mh = int(h) + 2 * pad;
  cairo_surface_t* layers = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mw, mh);
  cairo_t* cr = cairo_create(layers);
  cairo_set_source_rgba(cr, 0, 0, 0, 1.0 / kLayers);
  for (int i = 0; i < kLayers; ++i) {
    const double grow = spread * (1.0 - double(i) / kLayers) - spread * 0.25;
    PxRect r = PxRect{double(pad), double(pad), w, h}.inflate(grow, grow);
    r.y += drop;
    shape_path(cr, sprite, r, radius + std::max(0.0, grow));
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(layers);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
  const unsigned char* from = cairo_image_surface_get_data(layers);
  unsigned char* to = cairo_image_surface_get_data(mask);
  if (!from || !to) {  // no memory for the copy: the ARGB mask serves as it is
    cairo_surface_destroy(mask);
    return layers;
  }
  const size_t from_stride = size_t(cairo_image_surface_get_stride(layers));
  const size_t to_stride = size_t(cairo_image_surface_get_stride(mask));
  cairo_surface_flush(mask);
  for (int y = 0; y < mh; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(from + size_t(y) * from_stride);
    unsigned char* out = to + size_t(y) * to_stride;
    for (int x = 0; x < mw; ++x) out[x] = static_cast<unsigned char>(row[x] >> 24);
  }
  cairo_surface_mark_dirty(mask);
  cairo_surface_destroy(layers);
  return mask;
}

}  // namespace

Sprites::~Sprites() {
  if (backdrop_) cairo_surface_destroy(backdrop_);
  for (auto& [key, shadow] : shadows_) cairo_surface_destroy(shadow.mask);
}

double Sprites::raised_edge(double height) { return std::clamp(height * 0.11, 2.0, 12.0); }

Color Sprites::shade(const Color& c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

void Sprites::rounded_rect(cairo_t* cr, const PxRect& r, double radius) {
  const double rad = std::clamp(radius, 0.0, std::min(r.w, r.h) / 2);
  cairo_new_sub_path(cr);
  if (rad <= 0.01) {
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    return;
  }
  cairo_arc(cr, r.x + r.w - rad, r.y + rad, rad, -kPi / 2, 0);
  cairo_arc(cr, r.x + r.w - rad, r.y + r.h - rad, rad, 0, kPi / 2);
  cairo_arc(cr, r.x + rad, r.y + r.h - rad, rad, kPi / 2, kPi);
  cairo_arc(cr, r.x + rad, r.y + rad, rad, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Sprites::paint_shadow(cairo_t* cr, const ShapeItem& s, double radius) {
  // Whole pixels: half a pixel makes no difference to something this soft.
  const int w = int(std::lround(s.rect.w)), h = int(std::lround(s.rect.h));
  const int spread = std::max(1, int(std::lround(s.shadow)));
  if (w <= 0 || h <= 0) return;
  const ShadowKey key{int(s.sprite), w, h, int(std::lround(radius * 4)), spread};
  auto it = shadows_.find(key);
  if (it == shadows_.end()) {
    Shadow made;
    made.pad = 2 * spread + 2;
    made.mask = build_shadow_mask(s.sprite, w, h, radius, spread, made.pad);
    shadow_bytes_ += size_t(cairo_image_surface_get_stride(made.mask)) * size_t(h + 2 * made.pad);
    it = shadows_.emplace(key, made).first;
  }
  it->second.used = frame_;
  cairo_set_source_rgba(cr, 0.05, 0.08, 0.12, 0.34 * s.color.a);
  // Rounded the same way wherever it is, so a shape moved by whole pixels
  // gets its shadow moved by exactly as many.
  cairo_mask_surface(cr, it->second.mask, std::floor(s.rect.x + 0.5) - it->second.pad,
                     std::floor(s.rect.y + 0.5) - it->second.pad);
}

void Sprites::set_blend(cairo_t* cr, const ShapeItem& s, double top) {
  cairo_pattern_t* blend = cairo_pattern_create_linear(0, top, 0, top + s.rect.h);
  for (const auto& [at, c] : {std::pair{0.0, s.top}, std::pair{0.5, s.color}, std::pair{1.0, s.bottom}})
    cairo_pattern_add_color_stop_rgba(blend, at, c.r, c.g, c.b, c.a);
  cairo_set_source(cr, blend);
  cairo_pattern_destroy(blend);
}

bool Sprites::paint_backdrop(cairo_t* cr, const ShapeItem& s, double radius) {
  // An opaque blend over a rectangle of whole pixels (a scene's backdrop)
  // covers each of its pixels with exactly the blend's colour there, so the
  // blend worked out once and copied gives the very same pixels. Anything
  // else (corners, translucency, half pixels) is painted as it comes.
  const PxRect& r = s.rect;
  const bool whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) &&
                     r.h == std::floor(r.h) && r.w * r.h >= kBackdropArea;
  if (!whole || radius > 0 || s.sprite != Sprite::none || s.top.a < 1 || s.color.a < 1 || s.bottom.a < 1) return false;
  const auto key = std::make_tuple(std::min(int(r.w), kBackdropStrip), int(r.h), s.top.r, s.top.g, s.top.b, s.color.r,
                                   s.color.g, s.color.b, s.bottom.r, s.bottom.g, s.bottom.b);
  if (!backdrop_ || backdrop_key_ != key) {
    if (backdrop_) cairo_surface_destroy(backdrop_);
    const int w = std::get<0>(key), h = int(r.h);
    // The blend runs top to bottom, so each row is one colour: worked out
    // for one column and copied along a strip, which is repeated across
    // the rectangle (an animated backdrop is made anew every frame). The
    // strip is a screen's height but only a few dozen pixels wide, and
    // opaque, so that it is copied as fast as a whole screen's picture was.
    backdrop_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_t* column = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, h);
    cairo_t* b = cairo_create(column);
    set_blend(b, s, 0);
    cairo_rectangle(b, 0, 0, 1, h);
    cairo_fill(b);
    cairo_destroy(b);
    cairo_surface_flush(column);
    cairo_surface_flush(backdrop_);
    const unsigned char* from = cairo_image_surface_get_data(column);
    unsigned char* to = cairo_image_surface_get_data(backdrop_);
    const int from_stride = cairo_image_surface_get_stride(column), to_stride = cairo_image_surface_get_stride(backdrop_);
    if (from && to) {
      for (int y = 0; y < h; ++y) {
        const uint32_t colour = *reinterpret_cast<const uint32_t*>(from + size_t(y) * size_t(from_stride));
        auto* row = reinterpret_cast<uint32_t*>(to + size_t(y) * size_t(to_stride));
        std::fill(row, row + w, colour);
      }
    }
    cairo_surface_mark_dirty(backdrop_);
    cairo_surface_destroy(column);
    backdrop_key_ = key;
  }
  cairo_set_source_surface(cr, backdrop_, r.x, r.y);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_fill(cr);
  return true;
}

void Sprites::paint(cairo_t* cr, const ShapeItem& s) {
  if (s.rect.empty()) return;
  const double radius = sprite_radius(s);
  if (s.shadow > 0 && s.color.a > 0) paint_shadow(cr, s, radius);
  if (s.color.a > 0) {
    switch (s.sprite) {
      case Sprite::d3_square: paint_d3_square(cr, s, radius); break;
      case Sprite::simple_square: paint_simple_square(cr, s, radius); break;
      case Sprite::none:
      case Sprite::circle:
        if (s.blend && paint_backdrop(cr, s, radius)) break;
        if (s.blend) {
          set_blend(cr, s, s.rect.y);
        } else {
          set_color(cr, s.color);
        }
        shape_path(cr, s.sprite, s.rect, radius);
        cairo_fill(cr);
        break;
    }
  }
  if (s.outline.a > 0 && s.outline_width > 0) {
    // Inside the shape, so an outlined square keeps its size.
    set_color(cr, s.outline);
    fill_rim(cr, s.sprite, s.rect, radius, s.outline_width);
  }
}

void Sprites::paint_particle(cairo_t* cr, bool star, double x, double y, double size, double spin,
                             const Color& color) {
  if (size <= 0.1 || color.a <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, spin);
  set_color(cr, color);
  const double h = size / 2;
  if (star) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
      const double a = -kPi / 2 + i * kPi / 5;
      const double rad = i % 2 == 0 ? h : h * 0.45;
      cairo_line_to(cr, std::cos(a) * rad, std::sin(a) * rad);
    }
    cairo_close_path(cr);
  } else {
    rounded_rect(cr, {-h, -h, size, size}, size * 0.25);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

void Sprites::end_frame(bool let_go) {
  if (let_go || shadows_.size() > kKeepShadows || shadow_bytes_ > kKeepShadowBytes)
    std::erase_if(shadows_, [this](const auto& kept) {
      if (kept.second.used == frame_) return false;
      cairo_surface_t* mask = kept.second.mask;
      shadow_bytes_ -= size_t(cairo_image_surface_get_stride(mask)) * size_t(cairo_image_surface_get_height(mask));
      cairo_surface_destroy(mask);
      return true;
    });
  ++frame_;
}

}  // namespace lumo
