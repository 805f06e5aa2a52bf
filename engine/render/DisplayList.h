#pragma once
// What one frame paints, in pixels, in painting order. The renderer builds it
// from the tree and then either paints it or hashes it: the desktop loop only
// presents a frame whose hash differs from the last one shown.
//
// Items point into the tree (label texts, particle lists, texture surfaces), so
// a list is used right away and never kept across a frame.
#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ParticleEffect.h"
#include "engine/widgets/Text.h"

namespace lumo {

// A colour with its opacity multiplied by what it inherits.
inline Color fade(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A rectangle in surface pixels, y down, (x, y) the top-left corner.
struct PxRect {
  double x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool overlaps(const PxRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  PxRect intersect(const PxRect& o) const;
  PxRect inflate(double dx, double dy) const { return {x - dx, y - dy, w + 2 * dx, h + 2 * dy}; }
  // The smallest rectangle of whole pixels that holds this one.
  PxRect outward() const;
  // The smallest rectangle that holds both (either may be empty).
  PxRect unite(const PxRect& o) const;
  double area() const { return empty() ? 0 : w * h; }
};

// An Image: a filled shape in one of the sprite styles.
struct ShapeItem {
  PxRect rect;
  Sprite sprite = Sprite::none;
  Color color;  // alpha already multiplied by the node's
  double radius = 0;
  Color outline = Color::clear();
  double outline_width = 0;
  double shadow = 0;
  // A material's three-colour blend, top to bottom, in place of `color`.
  bool blend = false;
  Color top, bottom;
};

// A RawImage: a texture stretched over the rectangle, tinted by its colour.
struct PictureItem {
  PxRect rect;
  cairo_surface_t* surface = nullptr;
  uint64_t serial = 0;  // the Texture's: tells apart two pictures that had the same address
  int texture_width = 0, texture_height = 0;
  Color tint;
  double radius = 0;
};

// Everything that decides how a label's text is shaped; the layout cache's key.
struct TextStyle {
  std::string_view text;
  FontRole font = FontRole::ui;
  double size = 24;  // pixels
  bool bold = false, italic = false;
  bool wrap = true;
  bool balance = true;  // when wrapping: even lines
  bool centre_ink = false;
  bool right_to_left = false;
  HAlign align = HAlign::center;
  double wrap_width = 0;  // pixels; only when wrapping
};

struct LabelItem {
  PxRect rect;
  TextStyle style;
  VAlign valign = VAlign::middle;
  Color color;
};

// A focused input field's caret, after the end of its label's text.
struct CaretItem {
  LabelItem label;
  double width = 2;
};

struct ParticlesItem {
  double center_x = 0, center_y = 0;  // the node's centre, pixels
  double pixels_per_unit = 1;
  float lifetime = 1;
  float alpha = 1;
  const std::vector<ParticleEffect::Particle>* particles = nullptr;
};

// Children of a clipping node paint only inside `rect` until the matching ClipEnd.
struct ClipBegin {
  PxRect rect;
};
struct ClipEnd {};

// The items up to the matching GroupEnd (at index `end`) are painted together
// into a picture of `rect` (whole pixels), which is kept and reused for as
// long as they paint the same thing relative to it: a step button on the map
// costs one copy per frame while the map scrolls. `key` says what they paint.
struct GroupBegin {
  PxRect rect;
  uint64_t key = 0;
  size_t end = 0;
};
struct GroupEnd {};

using DrawItem =
    std::variant<ShapeItem, PictureItem, LabelItem, CaretItem, ParticlesItem, ClipBegin, ClipEnd, GroupBegin, GroupEnd>;

struct DisplayList {
  int width = 0, height = 0;
  Color background = Color::black();
  std::vector<DrawItem> items;
};

// A hash over everything that changes the painted pixels.
uint64_t fingerprint(const DisplayList& list);
// The same for one item, seeded so that the clip it paints in can count too.
uint64_t fingerprint(const DrawItem& item, uint64_t seed);
// Moves an item by (dx, dy) pixels.
void translate(DrawItem& item, double dx, double dy);

}  // namespace lumo
