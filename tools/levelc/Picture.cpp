#include "Picture.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace levelc {

namespace {

constexpr double kEmojiPixels = 109;  // the size of the font's bitmaps
constexpr double kRadius = 26;
constexpr double kPadding = 28;
constexpr double kPi = 3.14159265358979;

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

lumo::Color mix(lumo::Color a, lumo::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

struct Surface {
  cairo_surface_t* s;
  ~Surface() { cairo_surface_destroy(s); }
};
struct Context {
  cairo_t* c;
  ~Context() { cairo_destroy(c); }
};

PangoLayout* emoji_layout(cairo_t* cr, const std::string& text, double pixels) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Noto Color Emoji");
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

}  // namespace

bool draw_picture(const PictureSpec& spec, const std::filesystem::path& png, std::string& error) {
  // Measure first, on a scratch surface, to size the card around the emoji.
  Surface scratch{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)};
  Context measure{cairo_create(scratch.s)};
  PangoLayout* probe = emoji_layout(measure.c, spec.emoji, kEmojiPixels);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(probe, &ink, &logical);
  const int unknown = pango_layout_get_unknown_glyphs_count(probe);
  g_object_unref(probe);
  if (unknown > 0 || ink.width <= 0) {
    error = "the picture's emoji '" + spec.emoji + "' cannot be drawn with the emoji font";
    return false;
  }
  // A few emoji side by side may not fit the widest card at full size; only
  // then are they drawn smaller.
  const bool sized = spec.width > 0 && spec.height > 0;
  // A card lower than today's keeps the same look at its size: padding and
  // corners shrink with it, and the emoji fit its height too (item cards).
  const bool small = sized && spec.height < kCardHeight;
  const double padding = small ? std::max(5.0, std::min(kPadding, spec.height * 0.12)) : kPadding;
  const double radius = small ? std::min(kRadius, spec.height * 0.22) : kRadius;
  double pixels = kEmojiPixels;
  const double room = (sized ? spec.width : kCardMaxWidth) - 2 * padding;
  if (ink.width > room) pixels = std::floor(kEmojiPixels * room / ink.width);
  if (small && ink.height * pixels / kEmojiPixels > spec.height - 2 * padding)
    pixels = std::floor(kEmojiPixels * (spec.height - 2 * padding) / ink.height);
  const double scale = pixels / kEmojiPixels;
  const int width =
      sized ? spec.width : std::clamp(int(std::ceil(ink.width * scale + 2 * padding)), kCardMinWidth, kCardMaxWidth);
  const int height = sized ? spec.height : kCardHeight;

  Surface card{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)};
  Context cr{cairo_create(card.s)};

  // The card: the chosen colour, lighter towards the top, with a faint rim.
  const lumo::Color bg = spec.background;
  const lumo::Color light = mix(bg, lumo::Color::white(), 0.35f);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(fill, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, bg.r, bg.g, bg.b);
  rounded(cr.c, 0, 0, width, height, radius);
  cairo_set_source(cr.c, fill);
  cairo_fill(cr.c);
  cairo_pattern_destroy(fill);
  const lumo::Color rim = mix(bg, lumo::Color::black(), 0.12f);
  rounded(cr.c, 1.5, 1.5, width - 3, height - 3, radius - 1.5);
  cairo_set_source_rgba(cr.c, rim.r, rim.g, rim.b, 0.6);
  cairo_set_line_width(cr.c, 3);
  cairo_stroke(cr.c);

  // A soft shadow under the emoji, so they sit on the card rather than float.
  // Under the emoji's foot: on a card of today's height that is 22 pixels
  // above its lower edge; a card of another size measures it.
  const double cx = width / 2.0;
  const double base_y = sized ? std::round(height / 2.0 - 4 + ink.height * scale / 2 + 3) : height - 22;
  const double shadow_w = std::min(ink.width * scale * 0.42, width / 2.0 - 12);
  for (int i = 0; i < 6; ++i) {
    const double f = 1.0 - i / 6.0;
    cairo_save(cr.c);
    cairo_translate(cr.c, cx, base_y);
    cairo_scale(cr.c, shadow_w * f, 7 * f);
    cairo_arc(cr.c, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr.c);
    cairo_set_source_rgba(cr.c, 0, 0, 0, 0.035);
    cairo_fill(cr.c);
  }

  PangoLayout* layout = emoji_layout(cr.c, spec.emoji, pixels);
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  cairo_move_to(cr.c, std::round(cx - ink.x - ink.width / 2.0), std::round(height / 2.0 - 4 - ink.y - ink.height / 2.0));
  pango_cairo_show_layout(cr.c, layout);
  g_object_unref(layout);

  cairo_surface_flush(card.s);
  std::error_code ec;
  std::filesystem::create_directories(png.parent_path(), ec);
  if (cairo_surface_write_to_png(card.s, png.c_str()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + png.string();
    return false;
  }
  return true;
}

}  // namespace levelc
