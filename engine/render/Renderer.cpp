#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/GroupPictures.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextLayouts.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ParticleEffect.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"

namespace lumo {

namespace {

constexpr float kPressedShade = 0.86f;  // a held button's image, a touch darker
constexpr float kDisabledAlpha = 0.45f;  // a button that cannot be pressed
constexpr double kCaretPeriod = 1.0;     // seconds; shown for the first half
// A kept prefix shorter than this saves too little to be worth a picture.
constexpr size_t kPrefixItems = 2;

Color fade(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

LabelItem label_item(const Text& t, const PxRect& rect, double pixels_per_unit, float alpha) {
  LabelItem item;
  item.rect = rect;
  item.valign = t.valign;
  item.color = fade(t.color, alpha);
  TextStyle& s = item.style;
  s.text = t.text;
  s.font = t.font;
  s.size = t.font_size * pixels_per_unit;
  s.bold = t.bold;
  s.italic = t.italic;
  s.wrap = t.wrap && rect.w >= 1;
  s.balance = t.balance_lines;
  s.centre_ink = t.centre_ink;
  s.right_to_left = t.right_to_left;
  s.align = t.align;
  s.wrap_width = s.wrap ? rect.w : 0;
  return item;
}

}  // namespace

// A root's world as the camera shows it on the surface: x right, world y up,
// pixel y down.
struct Renderer::View {
  WorldRect world;
  double sx = 1, sy = 1;  // pixels per world unit

  PxRect map(const WorldRect& r) const {
    return {(r.x - world.x) * sx, (world.y + world.h - r.y - r.h) * sy, r.w * sx, r.h * sy};
  }
};

// Where a node lands on the surface, and what it inherits from its parents.
struct Renderer::Place {
  PxRect rect;
  double pixels_per_unit = 1;  // the node's own units (its scale included) to pixels
  float alpha = 1;
  PxRect clip;
};

Renderer::Place Renderer::place_of(const View& view, const Node& node) {
  return place_of(view, node.world_transform(), node.local_rect());
}

Renderer::Place Renderer::place_of(const View& view, const Transform2D& t, const WorldRect& local) {
  // The world rectangle from one transform: the node's scale is needed too.
  Place p;
  p.rect = view.map({t.origin.x + local.x * t.scale, t.origin.y + local.y * t.scale, local.w * t.scale,
                     local.h * t.scale});
  p.pixels_per_unit = t.scale * view.sy;
  return p;
}

bool Renderer::is_layer(const Node& node) { return node.get<Canvas>() != nullptr; }

Renderer::Drawn Renderer::kind_of(const Component& c) {
  // What a component draws as depends on its type alone: asked once per type.
  const std::type_info* type = &typeid(c);
  auto it = kinds_.find(type);
  if (it != kinds_.end()) return it->second;
  Drawn k = Drawn::nothing;
  if (dynamic_cast<const Image*>(&c))
    k = Drawn::image;
  else if (dynamic_cast<const RawImage*>(&c))
    k = Drawn::picture;
  else if (dynamic_cast<const Text*>(&c))
    k = Drawn::label;
  else if (dynamic_cast<const InputField*>(&c))
    k = Drawn::field;
  else if (dynamic_cast<const ParticleEffect*>(&c))
    k = Drawn::burst;
  else if (dynamic_cast<const Button*>(&c))
    k = Drawn::button;
  kinds_.emplace(type, k);
  return k;
}

Renderer::Renderer()
    : text_(std::make_unique<TextLayouts>()),
      sprites_(std::make_unique<Sprites>()),
      pictures_(std::make_unique<GroupPictures>()) {}
Renderer::~Renderer() {
  if (prefix_) cairo_surface_destroy(prefix_);
}

// --- building the display list ----------------------------------------------

const DisplayList& Renderer::build(Engine& engine, int width, int height) {
  list_.items.clear();
  list_.width = width;
  list_.height = height;
  const Camera* main = engine.main_camera();
  list_.background = main ? main->background : Color::black();
  now_ = engine.clock().now;
  const PxRect screen{0, 0, double(width), double(height)};
  for (Node* layer : engine.layers_in_draw_order()) {
    if (layer->destroy_pending() || !layer->active_in_tree()) continue;
    View view;
    view.world = engine.view_rect(engine.camera_for(layer->root()));
    view.sx = width / std::max(1e-3f, view.world.w);
    view.sy = height / std::max(1e-3f, view.world.h);
    const float alpha = layer->parent() ? layer->parent()->world_alpha() : 1.0f;
    collect_node(view, *layer, alpha, screen, layer->anchor_reference(), layer->parent_transform());
  }
  return list_;
}

void Renderer::collect_node(const View& view, const Node& node, float parent_alpha, const PxRect& clip,
                            const WorldRect& ref, const Transform2D& parent_t) {
  if (!node.active_self()) return;
  const Button* button = nullptr;
  for (const auto& c : node.components())
    if (kind_of(*c) == Drawn::button) {
      button = static_cast<const Button*>(c.get());
      break;
    }
  float alpha = parent_alpha * node.alpha;
  if (button && button->enabled() && !button->interactable) alpha *= kDisabledAlpha;
  if (alpha <= 0) return;

  const Transform2D t = node.world_transform_in(ref, parent_t);
  const WorldRect local = node.local_rect_in(ref);
  Place at = place_of(view, t, local);
  at.alpha = alpha;
  at.clip = clip;
  // A widget drawn whole holds no other such widget: the outer one wins.
  const bool group = node.keep_as_picture && group_depth_ == 0;
  const size_t group_begin = list_.items.size();
  if (group) {
    list_.items.emplace_back(GroupBegin{});
    ++group_depth_;
  }
  const ParticleEffect* burst = nullptr;
  for (const auto& c : node.components()) {
    if (!c->enabled()) continue;
    const Component* comp = c.get();
    switch (kind_of(*comp)) {
      case Drawn::image:
        add_image(*static_cast<const Image*>(comp), at, button && button->enabled() && button->pressed());
        break;
      case Drawn::picture: add_picture(*static_cast<const RawImage*>(comp), at); break;
      case Drawn::label: add_label(*static_cast<const Text*>(comp), at); break;
      case Drawn::field: add_caret(view, *static_cast<const InputField*>(comp), clip); break;
      case Drawn::burst: burst = static_cast<const ParticleEffect*>(comp); break;
      case Drawn::button:
      case Drawn::nothing: break;
    }
  }

  if (node.child_count() > 0) {
    PxRect inner = clip;
    if (node.clip_children) {
      inner = clip.intersect(at.rect);
      list_.items.emplace_back(ClipBegin{at.rect});
    }
    if (!inner.empty()) {
      Node::WalkGuard guard(node);
      for (const auto& child : node.children())
        if (!is_layer(*child)) collect_node(view, *child, alpha, inner, local, t);  // a layer draws in its own turn
    }
    if (node.clip_children) {
      // A clip that nothing painted into is dropped again.
      if (std::holds_alternative<ClipBegin>(list_.items.back()))
        list_.items.pop_back();
      else
        list_.items.emplace_back(ClipEnd{});
    }
  }
  // A burst flies over the node's children (the letters of a solved square).
  if (burst) add_particles(view, *burst, at);
  if (group) {
    --group_depth_;
    close_group(group_begin);
  }
}

void Renderer::close_group(size_t begin) {
  auto& items = list_.items;
  PxRect extent;
  for (size_t i = begin + 1; i < items.size(); ++i) extent = extent.unite(bounds_of(items[i]));
  if (extent.empty()) {
    items.erase(items.begin() + std::ptrdiff_t(begin));
    return;
  }
  // The group lands on whole pixels, and each item in it at the same place
  // within it (to 1/256 of a pixel, finer than Cairo draws paths), wherever
  // the group is: so a button that scrolls, by whole pixels or not, keeps
  // the very picture it had.
  const double gx = std::round(extent.x), gy = std::round(extent.y);
  constexpr double kSteps = 256;
  for (size_t i = begin + 1; i < items.size(); ++i) {
    const PxRect b = bounds_of(items[i]);
    if (b.empty()) {
      translate(items[i], gx - extent.x, gy - extent.y);  // a clip goes with the group
      continue;
    }
    const double lx = std::round((b.x - extent.x) * kSteps) / kSteps;
    const double ly = std::round((b.y - extent.y) * kSteps) / kSteps;
    translate(items[i], gx + lx - b.x, gy + ly - b.y);
  }
  // One pixel of room on every side; the size ignores rounding noise.
  GroupBegin g;
  g.rect = {gx - 1, gy - 1, std::ceil(extent.w - 1e-6) + 2, std::ceil(extent.h - 1e-6) + 2};
  g.end = items.size();
  uint64_t key = (0xcbf29ce484222325ull ^ uint64_t(g.rect.w)) * 0x100000001b3ull;
  key = (key ^ uint64_t(g.rect.h)) * 0x100000001b3ull;
  for (size_t i = begin + 1; i < items.size(); ++i) {
    DrawItem local = items[i];
    translate(local, -g.rect.x, -g.rect.y);
    key = lumo::fingerprint(local, key);
  }
  g.key = key;
  items[begin] = g;
  items.emplace_back(GroupEnd{});
}

void Renderer::add_image(const Image& image, const Place& at, bool pressed) {
  ShapeItem s;
  s.rect = at.rect;
  s.sprite = image.sprite;
  s.color = fade(pressed ? Sprites::shade(image.color, kPressedShade) : image.color, at.alpha);
  s.radius = image.corner_radius * at.pixels_per_unit;
  s.outline = fade(image.outline, at.alpha);
  s.outline_width = image.outline_width * at.pixels_per_unit;
  s.shadow = image.shadow * at.pixels_per_unit;
  if (const Material* m = image.material.get()) {
    s.blend = true;
    s.top = fade(m->color("_ColorA", image.color), at.alpha);
    s.color = fade(m->color("_ColorB", image.color), at.alpha);
    s.bottom = fade(m->color("_ColorC", image.color), at.alpha);
  }
  if (s.color.a <= 0 && (s.outline.a <= 0 || s.outline_width <= 0)) return;
  if (!s.rect.inflate(s.shadow, s.shadow * 1.5).overlaps(at.clip)) return;
  list_.items.emplace_back(s);
}

void Renderer::add_picture(const RawImage& picture, const Place& at) {
  const Texture& tex = picture.texture;
  if (tex.empty() || tex.width <= 0 || tex.height <= 0) return;
  PictureItem p;
  p.rect = at.rect;
  p.surface = tex.surface.get();
  p.texture_width = tex.width;
  p.texture_height = tex.height;
  p.tint = fade(picture.color, at.alpha);
  p.radius = picture.corner_radius * at.pixels_per_unit;
  if (p.tint.a <= 0 || p.rect.empty() || !p.rect.overlaps(at.clip)) return;
  list_.items.emplace_back(p);
}

void Renderer::add_label(const Text& text, const Place& at) {
  if (text.text.empty() || text.font_size <= 0) return;
  LabelItem item = label_item(text, at.rect, at.pixels_per_unit, at.alpha);
  // Under half a pixel high (a label popping in from nothing) it shows no
  // letter, and shaping it would load its face at a size never seen again.
  if (item.color.a <= 0 || item.style.size < 0.5) return;
  if (text.shrink_to_fit) {
    item.style.wrap = false;
    item.style.wrap_width = 0;
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(text_->get(item.style), &ink, &logical);
    if (logical.width > item.rect.w && logical.width > 0) item.style.size *= item.rect.w / logical.width * 0.98;
  } else if (text.fit_height && item.style.wrap) {
    // Fewer letters a line may mean fewer lines: a few tries, each from the
    // height the last size took.
    for (int tries = 0; tries < 4; ++tries) {
      PangoRectangle ink, logical;
      pango_layout_get_pixel_extents(text_->get(item.style), &ink, &logical);
      if (logical.height <= item.rect.h || logical.height <= 0) break;
      item.style.size *= std::max(0.7, std::sqrt(double(item.rect.h) / logical.height) * 0.98);
    }
  }
  // Text may run past its rectangle; only cull what is far away.
  if (!item.rect.inflate(item.rect.w + item.style.size, item.rect.h + item.style.size).overlaps(at.clip)) return;
  list_.items.emplace_back(item);
}

void Renderer::add_caret(const View& view, const InputField& field, const PxRect& clip) {
  const Text* label = field.label.get();
  if (!label || !field.focused() || std::fmod(now_, kCaretPeriod) >= kCaretPeriod / 2) return;
  const Place at = place_of(view, label->node());
  CaretItem caret;
  caret.label = label_item(*label, at.rect, at.pixels_per_unit, label->node().world_alpha());
  caret.width = std::max(1.5, 0.08 * caret.label.style.size);
  if (caret.label.color.a <= 0 || !at.rect.overlaps(clip)) return;
  list_.items.emplace_back(caret);
}

void Renderer::add_particles(const View& view, const ParticleEffect& effect, const Place& at) {
  if (effect.particles().empty()) return;
  ParticlesItem p;
  p.center_x = at.rect.x + at.rect.w / 2;
  p.center_y = at.rect.y + at.rect.h / 2;
  // Particles move in world units, whatever the node's own scale.
  p.pixels_per_unit = view.sy;
  p.lifetime = std::max(1e-3f, effect.lifetime);
  p.alpha = at.alpha;
  p.particles = &effect.particles();
  list_.items.emplace_back(p);
}

// --- painting ---------------------------------------------------------------

void Renderer::draw(Engine& engine, cairo_t* cr, int width, int height) {
  build(engine, width, height);
  prefix_used_ = 0;
  paint(cr);
  text_->end_frame();
  sprites_->end_frame();
  pictures_->end_frame();
}

void Renderer::paint(cairo_t* cr, const std::vector<PxRect>* only) {
  if (only) {
    // Each changed band is painted as a little screen of its own, a window
    // into the target at whole pixels.
    cairo_surface_t* target = cairo_get_target(cr);
    for (const PxRect& r : *only) {
      cairo_surface_t* part = cairo_surface_create_for_rectangle(target, r.x, r.y, r.w, r.h);
      cairo_t* pcr = cairo_create(part);
      cairo_translate(pcr, -r.x, -r.y);
      paint_all(pcr, &r, prefix_used_);
      cairo_destroy(pcr);
      cairo_surface_destroy(part);
    }
    return;
  }
  paint_all(cr, nullptr, prefix_used_);
}

void Renderer::keep_prefix(cairo_t* cr) {
  // The items that open the list and stayed the same for two frames (a
  // scene's backdrop and its decorations, under everything that moves) are
  // painted once into a picture of their own; a frame then starts from a
  // copy of it. A copy of the very pixels they painted changes none.
  prefix_used_ = 0;
  size_t common = 0;
  while (common < marks_.size() && common < last_marks_.size() && marks_[common].paints &&
         last_marks_[common].paints && marks_[common].print == last_marks_[common].print)
    ++common;
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
  const cairo_format_t format = cairo_image_surface_get_format(target);
  const bool fits = prefix_ && cairo_image_surface_get_width(prefix_) == list_.width &&
                    cairo_image_surface_get_height(prefix_) == list_.height &&
                    cairo_image_surface_get_format(prefix_) == format && prefix_background_ == list_.background;
  bool same = fits && prefix_prints_.size() <= marks_.size();
  for (size_t i = 0; same && i < prefix_prints_.size(); ++i)
    same = marks_[i].paints && marks_[i].print == prefix_prints_[i];
  if (same && !prefix_prints_.empty()) {
    prefix_used_ = prefix_prints_.size();
    last_common_ = common;
    return;
  }
  if (common >= kPrefixItems && common == last_common_) {
    if (!fits) {
      if (prefix_) cairo_surface_destroy(prefix_);
      prefix_ = cairo_image_surface_create(format, list_.width, list_.height);
    }
    prefix_prints_.clear();
    for (size_t i = 0; i < common; ++i) prefix_prints_.push_back(marks_[i].print);
    prefix_background_ = list_.background;
    cairo_t* p = cairo_create(prefix_);
    paint_all(p, nullptr, 0, common);
    cairo_destroy(p);
    cairo_surface_flush(prefix_);
    prefix_used_ = common;
  }
  last_common_ = common;
}

void Renderer::paint_all(cairo_t* cr, const PxRect* only, size_t from, size_t to) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  if (from > 0 && prefix_) {
    // What the first `from` items paint, kept from an earlier frame.
    cairo_set_source_surface(cr, prefix_, 0, 0);
  } else {
    from = 0;
    const Color& bg = list_.background;
    cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
  }
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  paint_items(cr, only, from, to);
  cairo_restore(cr);
}

void Renderer::paint_items(cairo_t* cr, const PxRect* only, size_t from, size_t to) {
  to = std::min(to, list_.items.size());
  for (size_t i = from; i < to; ++i) {
    const DrawItem& item = list_.items[i];
    if (const auto* group = std::get_if<GroupBegin>(&item)) {
      if (!only || group->rect.overlaps(*only)) paint_group(cr, *group, i);
      i = group->end;
      continue;
    }
    // An item that lies wholly outside the part would leave every pixel of it as it is.
    if (only && marks_[i].paints && !marks_[i].bounds.overlaps(*only)) continue;
    std::visit([&](const auto& it) { paint_item(cr, it); }, item);
  }
}

void Renderer::paint_group(cairo_t* cr, const GroupBegin& group, size_t begin) {
  // Kept or made now, the picture holds the same pixels; it goes on at whole pixels.
  cairo_surface_t* picture =
      pictures_->get(group.key, int(group.rect.w), int(group.rect.h), [&](cairo_t* p) {
        cairo_translate(p, -group.rect.x, -group.rect.y);
        paint_items(p, nullptr, begin + 1, group.end);
      });
  if (!picture) return;
  cairo_set_source_surface(cr, picture, group.rect.x, group.rect.y);
  cairo_paint(cr);
  cairo_surface_destroy(picture);
}

// --- painting only what changed ---------------------------------------------

namespace {

// Enough rectangles to keep a few separate changes apart (a blinking caret and
// a counter), few enough that clipping to them stays cheap.
constexpr size_t kMaxDamageRects = 12;
// Past this share of the screen one full repaint is cheaper than many clips.
constexpr double kFullRepaintShare = 0.55;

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
    m.bounds = bounds_of(item).outward().intersect(clip);
    // The same item inside another clip paints differently: the clip counts.
    uint64_t seed = 0xcbf29ce484222325ull;
    for (double v : {clip.x, clip.y, clip.w, clip.h}) seed = (seed ^ uint64_t(int64_t(v))) * 0x100000001b3ull;
    m.print = lumo::fingerprint(item, seed);
  }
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
  if (full || !damage_.empty()) keep_prefix(cr);
  if (full) {
    damage_.assign(1, screen);
    paint(cr);
  } else if (!damage_.empty()) {
    paint(cr, &damage_);
  }
  prefix_used_ = 0;
  text_->end_frame();
  sprites_->end_frame();
  pictures_->end_frame();
  std::swap(marks_, last_marks_);
  last_width_ = width;
  last_height_ = height;
  last_background_ = list_.background;
  have_last_ = true;
  return damage_;
}

void Renderer::paint_item(cairo_t* cr, const ShapeItem& item) { sprites_->paint(cr, item); }

namespace {

// GOOD filters down-scaled pictures properly (BILINEAR would shimmer), and PAD
// keeps the edges from fading into transparency.
void set_picture_source(cairo_t* cr, cairo_surface_t* surface) {
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
}

}  // namespace

void Renderer::paint_item(cairo_t* cr, const PictureItem& item) {
  cairo_save(cr);
  if (item.radius > 0) {
    Sprites::rounded_rect(cr, item.rect, item.radius);
    cairo_clip(cr);
  }
  cairo_translate(cr, item.rect.x, item.rect.y);
  cairo_scale(cr, item.rect.w / item.texture_width, item.rect.h / item.texture_height);
  cairo_rectangle(cr, 0, 0, item.texture_width, item.texture_height);
  cairo_clip(cr);
  const Color& tint = item.tint;
  if (tint.r < 0.999f || tint.g < 0.999f || tint.b < 0.999f) {
    // Tinting multiplies the picture's colours, where the picture is.
    cairo_push_group(cr);
    set_picture_source(cr, item.surface);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
    cairo_mask_surface(cr, item.surface, 0, 0);
    cairo_pop_group_to_source(cr);
  } else {
    set_picture_source(cr, item.surface);
  }
  cairo_paint_with_alpha(cr, tint.a);
  cairo_restore(cr);
}

void Renderer::paint_item(cairo_t* cr, const LabelItem& item) {
  PangoLayout* layout = text_->get(item.style);
  double x = 0, y = 0;
  TextLayouts::place(layout, item.style, item.valign, item.rect, x, y);
  cairo_set_source_rgba(cr, item.color.r, item.color.g, item.color.b, item.color.a);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
}

void Renderer::paint_item(cairo_t* cr, const CaretItem& item) {
  PangoLayout* layout = text_->get(item.label.style);
  double x = 0, y = 0;
  TextLayouts::place(layout, item.label.style, item.label.valign, item.label.rect, x, y);
  // The strong cursor after the last character: left of an Arabic value, right
  // of a Latin one; the bar stands just clear of the last letter.
  const int end = int(item.label.style.text.size());
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout, end, &strong, nullptr);
  const int lines = pango_layout_get_line_count(layout);
  const PangoLayoutLine* last = pango_layout_get_line_readonly(layout, std::max(0, lines - 1));
  const bool rtl = last && last->resolved_dir == PANGO_DIRECTION_RTL;
  const double gap = std::max(1.0, item.label.style.size * 0.05);
  const double cx = x + double(strong.x) / PANGO_SCALE;
  const double h = double(strong.height) / PANGO_SCALE;
  const Color& c = item.label.color;
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
  cairo_rectangle(cr, rtl ? cx - gap - item.width : cx + gap, y + double(strong.y) / PANGO_SCALE + h * 0.15, item.width,
                  h * 0.7);
  cairo_fill(cr);
}

void Renderer::paint_item(cairo_t* cr, const ParticlesItem& item) {
  int index = 0;
  for (const auto& p : *item.particles) {
    const float t = std::clamp(p.age / item.lifetime, 0.0f, 1.0f);
    const float left = 1 - t;
    const double size = p.size * item.pixels_per_unit * (0.6 + 0.4 * left);
    const double x = item.center_x + p.pos.x * item.pixels_per_unit;
    const double y = item.center_y - p.pos.y * item.pixels_per_unit;
    Sprites::paint_particle(cr, index % 2 == 1, x, y, size, p.age * 5.0 + index, fade(p.color, item.alpha * left));
    ++index;
  }
}

void Renderer::paint_item(cairo_t* cr, const ClipBegin& item) {
  cairo_save(cr);
  cairo_rectangle(cr, item.rect.x, item.rect.y, item.rect.w, item.rect.h);
  cairo_clip(cr);
}

void Renderer::paint_item(cairo_t* cr, const ClipEnd&) { cairo_restore(cr); }

// --- the frontend's entry points ---------------------------------------------

void Renderer::keep_pictures(bool keep) { pictures_->set_keeping(keep); }

uint64_t Renderer::fingerprint(Engine& engine) {
  const Vec2 s = engine.screen_size();
  return lumo::fingerprint(build(engine, int(std::lround(s.x)), int(std::lround(s.y))));
}

bool Renderer::screenshot(Engine& engine, const std::string& png_file) {
  const Vec2 s = engine.screen_size();
  const int w = std::max(1, int(std::lround(s.x))), h = std::max(1, int(std::lround(s.y)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  draw(engine, cr, w, h);
  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, png_file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    log_error("screenshot: could not write '" + png_file + "': " + cairo_status_to_string(status));
    return false;
  }
  log_info("screenshot: " + png_file + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

}  // namespace lumo
