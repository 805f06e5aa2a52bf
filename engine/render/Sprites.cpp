#include "engine/render/Sprites.h"

#include <algorithm>
#include <cmath>

namespace lumo::sprites {

namespace {

constexpr double kPi = 3.14159265358979;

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
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    return;
  }
  rounded_rect(cr, r, radius);
}

// A shadow without a blur filter: nested, ever smaller copies of the shape, each
// faint, so the darkness builds up towards the middle and fades out at the rim.
void paint_shadow(cairo_t* cr, const ShapeItem& s, double radius) {
  constexpr int kLayers = 8;
  const double spread = s.shadow;
  const double drop = s.shadow * 0.35;
  const Color c{0.05f, 0.08f, 0.12f, float(s.color.a * 0.34 / kLayers)};
  set_color(cr, c);
  for (int i = 0; i < kLayers; ++i) {
    const double grow = spread * (1.0 - double(i) / kLayers) - spread * 0.25;
    PxRect r = s.rect.inflate(grow, grow);
    r.y += drop;
    shape_path(cr, s.sprite, r, radius + std::max(0.0, grow));
    cairo_fill(cr);
  }
}

// A key cap: the darker body shows as a band along the lower edge, the face sits
// on top of it, with a faint light line along the face's top.
void paint_d3_square(cairo_t* cr, const ShapeItem& s, double radius) {
  const PxRect& r = s.rect;
  const double edge = std::clamp(r.h * 0.11, 2.0, 12.0);
  set_color(cr, shade(s.color, 0.70f));
  rounded_rect(cr, r, radius);
  cairo_fill(cr);
  const PxRect face{r.x, r.y, r.w, r.h - edge};
  set_color(cr, s.color);
  rounded_rect(cr, face, radius);
  cairo_fill(cr);
  const double line = std::max(1.0, r.h * 0.03);
  cairo_save(cr);
  rounded_rect(cr, face, radius);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35 * s.color.a);
  rounded_rect(cr, {face.x, face.y, face.w, face.h}, radius);
  rounded_rect(cr, {face.x, face.y + line, face.w, face.h}, radius);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_restore(cr);
}

void paint_simple_square(cairo_t* cr, const ShapeItem& s, double radius) {
  set_color(cr, s.color);
  rounded_rect(cr, s.rect, radius);
  cairo_fill(cr);
  const double line = std::max(1.0, std::min(s.rect.w, s.rect.h) * 0.035);
  set_color(cr, shade(s.color, 0.78f));
  rounded_rect(cr, s.rect.inflate(-line / 2, -line / 2), std::max(0.0, radius - line / 2));
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

}  // namespace

Color shade(const Color& c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

void rounded_rect(cairo_t* cr, const PxRect& r, double radius) {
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

void paint(cairo_t* cr, const ShapeItem& s) {
  if (s.rect.empty()) return;
  const double radius = sprite_radius(s);
  if (s.shadow > 0 && s.color.a > 0) paint_shadow(cr, s, radius);
  if (s.color.a > 0) {
    switch (s.sprite) {
      case Sprite::d3_square: paint_d3_square(cr, s, radius); break;
      case Sprite::simple_square: paint_simple_square(cr, s, radius); break;
      case Sprite::none:
      case Sprite::circle:
        set_color(cr, s.color);
        shape_path(cr, s.sprite, s.rect, radius);
        cairo_fill(cr);
        break;
    }
  }
  if (s.outline.a > 0 && s.outline_width > 0) {
    // Inside the shape, so an outlined square keeps its size.
    const double w = std::min(s.outline_width, std::min(s.rect.w, s.rect.h) / 2);
    set_color(cr, s.outline);
    shape_path(cr, s.sprite, s.rect.inflate(-w / 2, -w / 2), std::max(0.0, radius - w / 2));
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  }
}

void paint_particle(cairo_t* cr, bool star, double x, double y, double size, double spin, const Color& color) {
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

}  // namespace lumo::sprites
