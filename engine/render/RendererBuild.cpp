// The renderer's first step: the tree, walked once, made into the frame's
// display list (what each widget paints, where, in painting order).
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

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
  // What a component draws as depends on its type alone: worked out once,
  // and noted on the component, so that a frame asks nothing.
  if (c.drawn_as != 0) return Drawn(c.drawn_as - 1);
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
  c.drawn_as = uint8_t(uint8_t(k) + 1);
  return k;
}

// --- building the display list ----------------------------------------------

const DisplayList& Renderer::build(Engine& engine, int width, int height) {
  list_.items.clear();
  list_.width = width;
  list_.height = height;
  const Camera* main = engine.main_camera();
  list_.background = main ? main->background : Color::black();
  now_ = engine.clock().now;
  scenes_built_ = engine.scenes_loaded();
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
  p.serial = tex.serial;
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

}  // namespace lumo
