// The renderer's last step: the display list painted with Cairo (all of it,
// or only the bands that changed), and the frontend's entry points.
#include "engine/render/Renderer.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/GroupPictures.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextLayouts.h"
#include "engine/widgets/ParticleEffect.h"

namespace lumo {

namespace {

// A kept prefix shorter than this saves too little to be worth a picture.
constexpr size_t kPrefixItems = 2;

// The kept prefix's picture, in memory mapped for it alone: a whole screen's
// pixels, which a still screen lets go (drop_prefix). Out of the heap, its
// pages go back to the system the moment it is destroyed, and no other
// memory is handed back with them to be faulted in again by the next frame.
cairo_surface_t* new_prefix(cairo_format_t format, int width, int height) {
  const int stride = cairo_format_stride_for_width(format, width);
  if (stride <= 0 || width <= 0 || height <= 0) return cairo_image_surface_create(format, width, height);
  struct Mapping {
    void* data;
    size_t bytes;
  };
  const size_t bytes = size_t(stride) * size_t(height);
  void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) return cairo_image_surface_create(format, width, height);
  auto* mapping = new Mapping{data, bytes};
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), format, width, height, stride);
  static const cairo_user_data_key_t kMapping{};
  const auto unmap = [](void* p) {
    auto* m = static_cast<Mapping*>(p);
    munmap(m->data, m->bytes);
    delete m;
  };
  if (cairo_surface_set_user_data(surface, &kMapping, mapping, unmap) != CAIRO_STATUS_SUCCESS) {
    unmap(mapping);
    cairo_surface_destroy(surface);
    return cairo_image_surface_create(format, width, height);
  }
  return surface;
}

}  // namespace

Renderer::Renderer()
    : text_(std::make_unique<TextLayouts>()),
      sprites_(std::make_unique<Sprites>()),
      pictures_(std::make_unique<GroupPictures>()) {}
Renderer::~Renderer() {
  if (prefix_) cairo_surface_destroy(prefix_);
}

// --- painting ---------------------------------------------------------------

void Renderer::draw(Engine& engine, cairo_t* cr, int width, int height) {
  build(engine, width, height);
  prefix_used_ = 0;
  paint(cr);
  end_frame();
}

void Renderer::end_frame() {
  // The first frame of a newly loaded scene: what only the closed scene
  // used goes now, instead of waiting until the kept things fill up.
  const bool new_scene = scenes_built_ != scenes_seen_;
  scenes_seen_ = scenes_built_;
  text_->end_frame(new_scene);
  sprites_->end_frame(new_scene);
  pictures_->end_frame(new_scene);
  // The closed scene's tree, pictures and the effect that led away from it
  // are free by the new scene's second frame; the allocator keeps the pages
  // they had unless asked to hand whole free ones back (1-2 MB after a
  // step's start effect). Not in the first frame: that one is waited for.
  // It takes a fraction of a millisecond.
  if (trim_due_) malloc_trim(0);
  trim_due_ = new_scene;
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

void Renderer::drop_prefix() {
  if (!prefix_) return;
  cairo_surface_destroy(prefix_);
  prefix_ = nullptr;
  prefix_prints_.clear();
  // Made anew only once the screen goes on changing: a lone change (a
  // letter typed, a hint shown) paints its bands without it.
  last_common_ = 0;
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
      prefix_ = new_prefix(format, list_.width, list_.height);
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
  // The bar stands just clear of the last letter, on the side reading goes
  // on: left of an Arabic letter, right of a Latin one or a digit (a code
  // typed in an Arabic field still reads on to the right).
  const std::string_view text = item.label.style.text;
  const int end = int(text.size());
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout, end, &strong, nullptr);
  const double gap = std::max(1.0, item.label.style.size * 0.05);
  bool rtl = item.label.style.right_to_left;
  double cx = 0;
  if (text.empty()) {
    // An empty field's caret waits where the first letter will go, at the
    // start of the line, not in the middle of a centred placeholder.
    const PxRect& r = item.label.rect;
    cx = rtl ? r.x + r.w - 2 * gap : r.x + 2 * gap;
  } else {
    int last = end - 1;
    while (last > 0 && (static_cast<unsigned char>(text[size_t(last)]) & 0xC0) == 0x80) --last;
    PangoRectangle box;
    pango_layout_index_to_pos(layout, last, &box);
    rtl = box.width < 0;  // a right-to-left letter's box runs leftwards
    cx = x + double(box.x + box.width) / PANGO_SCALE;
  }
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
