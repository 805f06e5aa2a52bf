/*
 * Does the rectangle arithmetic for painting, and hashes or moves draw items. Both fingerprint()
 * functions feed an item's variant index and then its fields to a Hasher, whose item() overloads
 * choose what counts; a new field that changes the pixels has to be added there. translate() goes
 * through the same variant, changing positions only.
 */
#include "engine/render/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumo {

PxRect PxRect::intersect(const PxRect& o) const {
  const double x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const double x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Rectangles that do not meet give a size of zero, never a negative one: 0 to 10 against 20 to
  // 30 gives x 20, width 0.
  return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

PxRect PxRect::outward() const {
  const double x0 = std::floor(x), y0 = std::floor(y);
  // The edges are rounded, not the width: x 0.6 with width 1 covers pixels 0 to 2, so the width
  // becomes 2.
  return {x0, y0, std::ceil(x + w) - x0, std::ceil(y + h) - y0};
}

PxRect PxRect::unite(const PxRect& o) const {
  // An empty rectangle still has a position, which would stretch the result if it took part.
  if (empty()) return o;
  if (o.empty()) return *this;
  const double x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  return {x0, y0, std::max(x + w, o.x + o.w) - x0, std::max(y + h, o.y + o.h) - y0};
}

namespace {

// FNV-1a over the bytes of each field: quick, and plenty for "did anything change".
class Hasher {
 public:
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
  }
  template <class T>
  void value(const T& v) {
    // This does not rule out padding bytes, whose values are unspecified, so structs are passed
    // field by field.
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(&v, sizeof v);
  }
  void text(std::string_view s) {
    value(s.size());
    bytes(s.data(), s.size());
  }
  void rect(const PxRect& r) { fields(r.x, r.y, r.w, r.h); }
  void color(const Color& c) { fields(c.r, c.g, c.b, c.a); }
  template <class... T>
  void fields(const T&... v) {
    (value(v), ...);
  }

  void item(const ShapeItem& s) {
    rect(s.rect);
    color(s.color);
    color(s.outline);
    fields(s.sprite, s.radius, s.outline_width, s.shadow, s.blend);
    // The blend's colours count only while it is on; otherwise a change in them would look like a
    // new picture.
    if (s.blend) {
      color(s.top);
      color(s.bottom);
    }
  }
  void item(const PictureItem& p) {
    rect(p.rect);
    color(p.tint);
    fields(p.surface, p.serial, p.radius);
  }
  void item(const LabelItem& l) {
    rect(l.rect);
    color(l.color);
    const TextStyle& s = l.style;
    text(s.text);
    fields(l.valign, s.font, s.size, s.bold, s.italic, s.wrap, s.balance, s.centre_ink, s.right_to_left, s.align, s.wrap_width);
  }
  void item(const CaretItem& c) {
    item(c.label);
    value(c.width);
  }
  void item(const ParticlesItem& p) {
    fields(p.center_x, p.center_y, p.pixels_per_unit, p.alpha, p.lifetime);
    // Reads through the pointer, so `particles` must be set by now.
    for (const auto& q : *p.particles) {
      fields(q.pos.x, q.pos.y, q.age, q.size);
      color(q.color);
    }
  }
  void item(const ClipBegin& c) { rect(c.rect); }
  void item(const ClipEnd&) {}
  void item(const GroupBegin& g) {
    rect(g.rect);
    // `end` is left out: it is a place in the list, not something painted.
    value(g.key);
  }
  void item(const GroupEnd&) {}

  uint64_t result() const { return h_; }

  explicit Hasher(uint64_t seed = 0xcbf29ce484222325ull) : h_(seed) {}

 private:
  uint64_t h_;
};

}  // namespace

uint64_t fingerprint(const DisplayList& list) {
  Hasher h;
  h.fields(list.width, list.height);
  h.color(list.background);
  for (const DrawItem& item : list.items) {
    // Tells apart items with no fields, such as ClipEnd and GroupEnd.
    h.value(item.index());
    std::visit([&h](const auto& it) { h.item(it); }, item);
  }
  return h.result();
}

uint64_t fingerprint(const DrawItem& item, uint64_t seed) {
  // Passing an earlier result as the seed continues that hash, so order counts.
  Hasher h(seed);
  h.value(item.index());
  std::visit([&h](const auto& it) { h.item(it); }, item);
  return h.result();
}

void translate(DrawItem& item, double dx, double dy) {
  struct Mover {
    double dx, dy;
    void move(PxRect& r) const {
      r.x += dx;
      r.y += dy;
    }
    void operator()(ShapeItem& s) const { move(s.rect); }
    void operator()(PictureItem& p) const { move(p.rect); }
    void operator()(LabelItem& l) const { move(l.rect); }
    void operator()(CaretItem& c) const { move(c.label.rect); }
    // The particle list is const and belongs to the tree, so only the centre moves.
    void operator()(ParticlesItem& p) const {
      p.center_x += dx;
      p.center_y += dy;
    }
    void operator()(ClipBegin& c) const { move(c.rect); }
    void operator()(ClipEnd&) const {}
    // Moves the group's rectangle alone; the items inside need their own call.
    void operator()(GroupBegin& g) const { move(g.rect); }
    void operator()(GroupEnd&) const {}
  };
  std::visit(Mover{dx, dy}, item);
}

}  // namespace lumo
