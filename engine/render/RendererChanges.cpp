// The renderer's second step: this frame's display list against the last
// one's, item by item, to find the bands of the screen that changed.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GroupPictures.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextLayouts.h"

namespace lumo {

// --- painting only what changed ---------------------------------------------

namespace {

// Enough rectangles to keep a few separate changes apart (a blinking caret and
// a counter), few enough that clipping to them stays cheap.
constexpr size_t kMaxDamageRects = 12;
// Past this share of the screen one full repaint is cheaper than many clips.
constexpr double kFullRepaintShare = 0.55;
// Frames without a change after which the kept prefix goes: fewer than the
// window paints before it lets a still screen rest (a second's worth).
constexpr int kStillFramesBeforeRest = 20;

}  // namespace

PxRect Renderer::bounds_of(const DrawItem& item) {
  struct Visitor {
    Renderer& r;
    PxRect operator()(const ShapeItem& s) const {
      // The shadow's mask is stamped at whole pixels, padded on every side.
      const double pad = s.shadow > 0 ? 2.0 * std::max(1.0, std::round(s.shadow)) + 2 : 0;
      return s.rect.inflate(pad + 2, pad + 2);
    }
    PxRect operator()(const PictureItem& p) const { return p.rect.inflate(1, 1); }
    PxRect operator()(const LabelItem& l) const { return label(l); }
    PxRect operator()(const CaretItem& c) const {
      return label(c.label).inflate(c.width + c.label.style.size * 0.1 + 2, 2);
    }
    PxRect operator()(const ParticlesItem& p) const {
      PxRect all;
      for (const auto& q : *p.particles) {
        const double half = q.size * p.pixels_per_unit * 0.75 + 2;
        const double x = p.center_x + q.pos.x * p.pixels_per_unit, y = p.center_y - q.pos.y * p.pixels_per_unit;
        all = all.unite({x - half, y - half, 2 * half, 2 * half});
      }
      return all;
    }
    PxRect operator()(const ClipBegin&) const { return {}; }
    PxRect operator()(const ClipEnd&) const { return {}; }
    PxRect operator()(const GroupBegin&) const { return {}; }
    PxRect operator()(const GroupEnd&) const { return {}; }

    PxRect label(const LabelItem& l) const {
      PangoLayout* layout = r.text_->get(l.style);
      double x = 0, y = 0;
      TextLayouts::place(layout, l.style, l.valign, l.rect, x, y);
      PangoRectangle ink, logical;
      pango_layout_get_pixel_extents(layout, &ink, &logical);
      const PxRect inked{x + ink.x, y + ink.y, double(ink.width), double(ink.height)};
      const PxRect laid{x + logical.x, y + logical.y, double(logical.width), double(logical.height)};
      // A margin for antialiasing and for marks a face draws past its own box.
      const double m = 2 + l.style.size * 0.1;
      return inked.unite(laid).inflate(m, m);
    }
  };
  return std::visit(Visitor{*this}, item);
}

void Renderer::mark_items() {
  marks_.resize(list_.items.size());
  clip_stack_.clear();
  PxRect clip{0, 0, double(list_.width), double(list_.height)};
  for (size_t i = 0; i < list_.items.size(); ++i) {
    const DrawItem& item = list_.items[i];
    Mark& m = marks_[i];
    m = Mark{};
    if (const auto* begin = std::get_if<ClipBegin>(&item)) {
      clip_stack_.push_back(clip);
      clip = clip.intersect(begin->rect.outward());
      continue;
    }
    if (std::holds_alternative<ClipEnd>(item)) {
      if (!clip_stack_.empty()) {
        clip = clip_stack_.back();
        clip_stack_.pop_back();
      }
      continue;
    }
    // A group's items are marked one by one: they change, and damage, alone.
    if (std::holds_alternative<GroupBegin>(item) || std::holds_alternative<GroupEnd>(item)) continue;
    m.paints = true;
    // The same item inside another clip paints differently: the clip counts.
    uint64_t seed = 0xcbf29ce484222325ull;
    for (double v : {clip.x, clip.y, clip.w, clip.h}) seed = (seed ^ uint64_t(int64_t(v))) * 0x100000001b3ull;
    m.print = lumo::fingerprint(item, seed);
    m.in_memory = std::holds_alternative<PictureItem>(item);
    const auto known = known_bounds_.find(m.print);
    m.bounds = known != known_bounds_.end() ? known->second : bounds_of(item).outward().intersect(clip);
  }
  known_bounds_.clear();
}

Renderer::Painted Renderer::painted() const {
  Painted p;
  if (!have_last_) return p;
  p.width = last_width_;
  p.height = last_height_;
  p.background = last_background_;
  for (const Mark& m : last_marks_)
    if (m.paints) p.items.push_back({m.in_memory ? 0 : m.print, m.bounds});
  return p;
}

void Renderer::continue_from(const Painted& last) {
  last_marks_.clear();
  known_bounds_.clear();
  for (const Painted::Item& item : last.items) {
    last_marks_.push_back(Mark{item.print, item.bounds, true, item.print == 0});
    if (item.print != 0) known_bounds_.emplace(item.print, item.bounds);
  }
  last_width_ = last.width;
  last_height_ = last.height;
  last_background_ = last.background;
  have_last_ = true;
}

void Renderer::add_damage(PxRect r) {
  if (r.empty()) return;
  // Whole rows: Cairo's rasteriser gives an antialiased edge a shade of
  // difference when its area starts at another column, never another row.
  r.x = 0;
  r.w = list_.width;
  // Join it with a rectangle it touches, or, with too many, with the one
  // that grows least.
  for (PxRect& d : damage_) {
    if (d.inflate(1, 1).overlaps(r)) {
      d = d.unite(r);
      return;
    }
  }
  if (damage_.size() < kMaxDamageRects) {
    damage_.push_back(r);
    return;
  }
  size_t best = 0;
  double growth = 0;
  for (size_t i = 0; i < damage_.size(); ++i) {
    const double g = damage_[i].unite(r).area() - damage_[i].area();
    if (i == 0 || g < growth) {
      best = i;
      growth = g;
    }
  }
  damage_[best] = damage_[best].unite(r);
}

void Renderer::find_damage() {
  // An item that paints the same thing, in the same order relative to the
  // others that stayed, leaves its pixels as they were. Everything else
  // damages where it was and where it is now.
  last_sorted_.clear();
  for (size_t i = 0; i < last_marks_.size(); ++i)
    if (last_marks_[i].paints) last_sorted_.emplace_back(last_marks_[i].print, i);
  std::sort(last_sorted_.begin(), last_sorted_.end());
  last_matched_.assign(last_marks_.size(), false);
  size_t next_old = 0;  // a match must come after the previous one
  for (const Mark& m : marks_) {
    if (!m.paints) continue;
    auto it = std::lower_bound(last_sorted_.begin(), last_sorted_.end(), std::pair{m.print, next_old});
    if (it != last_sorted_.end() && it->first == m.print) {
      last_matched_[it->second] = true;
      next_old = it->second + 1;
    } else {
      add_damage(m.bounds);
    }
  }
  for (size_t i = 0; i < last_marks_.size(); ++i)
    if (last_marks_[i].paints && !last_matched_[i]) add_damage(last_marks_[i].bounds);
}

const std::vector<PxRect>& Renderer::draw_changes(Engine& engine, cairo_t* cr, int width, int height, bool full) {
  build(engine, width, height);
  return draw_built(cr, width, height, full);
}

const std::vector<PxRect>& Renderer::draw_built(cairo_t* cr, int width, int height, bool full) {
  mark_items();
  damage_.clear();
  const PxRect screen{0, 0, double(width), double(height)};
  full = full || !have_last_ || width != last_width_ || height != last_height_ ||
         !(list_.background == last_background_);
  if (!full) {
    find_damage();
    double area = 0;
    for (PxRect& d : damage_) {
      d = d.intersect(screen);
      area += d.area();
    }
    std::erase_if(damage_, [](const PxRect& d) { return d.empty(); });
    full = area > kFullRepaintShare * screen.area();
  }
  // A screen that stays still is soon left to rest, and its kept opening
  // items would only take room (a whole screen's picture) until it changes
  // again: the frame that changes it then keeps them anew.
  if (!full && damage_.empty()) {
    if (++still_frames_ == kStillFramesBeforeRest) drop_prefix();
  } else {
    still_frames_ = 0;
  }
  if (full || !damage_.empty()) keep_prefix(cr);
  if (full) {
    damage_.assign(1, screen);
    paint(cr);
  } else if (!damage_.empty()) {
    paint(cr, &damage_);
  }
  prefix_used_ = 0;
  end_frame();
  std::swap(marks_, last_marks_);
  last_width_ = width;
  last_height_ = height;
  last_background_ = list_.background;
  have_last_ = true;
  return damage_;
}

}  // namespace lumo
