#include "engine/render/TextLayouts.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <mutex>

#include "engine/render/BalancedWidth.h"

namespace lumo {

namespace {

// Enough for every label of a busy screen and its neighbours, small enough to
// keep memory flat while scrolling through many different texts.
constexpr size_t kKeepLayouts = 384;

PangoContext* make_context(PangoFontMap* font_map, PangoDirection base) {
  PangoContext* ctx = pango_font_map_create_context(font_map);
  cairo_font_options_t* options = cairo_font_options_create();
  // Grey antialiasing (no coloured subpixel fringes: the frame may be scaled)
  // and no hinting, so a label keeps its shape when an animation scales it.
  // Colour emoji glyphs are painted in colour whatever the antialias mode.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(ctx, options);
  cairo_font_options_destroy(options);
  pango_context_set_base_dir(ctx, base);
  // The game's labels are Arabic, on any desktop: the language they are
  // shaped and their faces chosen for is Arabic too, not whatever the C
  // library's locale happens to be when Pango first asks for it (SDL sets
  // the locale for a moment while it opens the input method).
  pango_context_set_language(ctx, pango_language_from_string("ar"));
  return ctx;
}

PangoAlignment pango_alignment(HAlign a) {
  switch (a) {
    case HAlign::left: return PANGO_ALIGN_LEFT;
    case HAlign::right: return PANGO_ALIGN_RIGHT;
    case HAlign::center: break;
  }
  return PANGO_ALIGN_CENTER;
}

template <class T>
void append_raw(std::string& key, const T& v) {
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

// A font map of our own rather than Pango's shared default, so that everything
// fontconfig handed us goes back when the renderer does.
// The game's faces are set up before the map exists: a map made first would
// start fontconfig on the machine's whole collection.
TextLayouts::Setup TextLayouts::new_setup() {
  Fonts::use_game_faces();
  Setup s;
  s.font_map = pango_cairo_font_map_new();
  s.auto_dir = make_context(s.font_map, PANGO_DIRECTION_LTR);
  s.rtl = make_context(s.font_map, PANGO_DIRECTION_RTL);
  s.fonts = std::make_unique<Fonts>(s.font_map);
  return s;
}

namespace {
std::mutex prepared_mutex;
std::future<TextLayouts::Setup> prepared;  // under prepared_mutex
// Set when a TextLayouts asks for the prepared set-up: the thread opens no further face.
std::atomic<bool> setup_wanted{false};
}  // namespace

void TextLayouts::prepare_fonts() {
  std::lock_guard lock(prepared_mutex);
  if (prepared.valid()) return;
  setup_wanted = false;
  // Pango's objects go from this thread to the one that takes them, never
  // used by both at once: the future hands them over.
  prepared = std::async(std::launch::async, [] {
    Setup s = new_setup();
    s.fonts->open_faces(s.rtl, setup_wanted);
    return s;
  });
}

TextLayouts::Setup TextLayouts::take_setup() {
  std::future<Setup> made;
  {
    std::lock_guard lock(prepared_mutex);
    made = std::move(prepared);
  }
  if (!made.valid()) return new_setup();
  setup_wanted = true;
  return made.get();
}

TextLayouts::TextLayouts() = default;

void TextLayouts::ready() {
  if (font_map_) return;
  Setup s = take_setup();
  font_map_ = s.font_map;
  auto_dir_ = s.auto_dir;
  rtl_ = s.rtl;
  fonts_ = std::move(s.fonts);
}

TextLayouts::~TextLayouts() {
  for (auto& [key, entry] : cache_) g_object_unref(entry.layout);
  if (!font_map_) return;
  fonts_.reset();
  g_object_unref(auto_dir_);
  g_object_unref(rtl_);
  g_object_unref(font_map_);
}

PangoLayout* TextLayouts::build(const TextStyle& s) const {
  PangoLayout* layout = pango_layout_new(s.right_to_left ? rtl_ : auto_dir_);
  // An Arabic label keeps its right-to-left base even when it opens with a
  // number or a Latin word ("12 - أربع صور" reads with 12 on the right).
  pango_layout_set_auto_dir(layout, !s.right_to_left);
  PangoFontDescription* desc = fonts_->describe(s.font, s.size, s.bold, s.italic);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  if (s.wrap) {
    pango_layout_set_width(layout, int(s.wrap_width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  } else {
    // One line, unless the text itself holds a line break.
    pango_layout_set_width(layout, -1);
  }
  pango_layout_set_text(layout, s.text.data(), int(s.text.size()));
  if (s.wrap && s.balance) BalancedWidth::apply(layout);
  // Our alignment is where the lines sit in the label's rectangle. Pango reads
  // left and right as "start" and "end" for a paragraph that picked its own
  // direction, so such a right-to-left paragraph gets them swapped back.
  PangoAlignment align = pango_alignment(s.align);
  if (!s.right_to_left && align != PANGO_ALIGN_CENTER) {
    PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
    if (first && first->resolved_dir == PANGO_DIRECTION_RTL)
      align = align == PANGO_ALIGN_LEFT ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
  }
  pango_layout_set_alignment(layout, align);
  return layout;
}

PangoLayout* TextLayouts::get(const TextStyle& s) {
  ready();
  key_.clear();
  append_raw(key_, s.font);
  append_raw(key_, s.size);
  append_raw(key_, s.bold);
  append_raw(key_, s.italic);
  append_raw(key_, s.wrap);
  append_raw(key_, s.balance);
  append_raw(key_, s.right_to_left);
  append_raw(key_, s.align);
  append_raw(key_, s.wrap ? s.wrap_width : 0.0);
  key_.append(s.text);
  auto it = cache_.find(key_);
  if (it == cache_.end()) it = cache_.emplace(key_, Entry{build(s), 0}).first;
  it->second.used = frame_;
  return it->second.layout;
}

void TextLayouts::place(PangoLayout* layout, const TextStyle& s, VAlign valign, const PxRect& rect, double& x,
                        double& y) {
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  if (s.centre_ink && ink.width > 0 && ink.height > 0) {
    const double ix = double(ink.x) / PANGO_SCALE, iy = double(ink.y) / PANGO_SCALE;
    const double iw = double(ink.width) / PANGO_SCALE, ih = double(ink.height) / PANGO_SCALE;
    x = rect.x - ix + (rect.w - iw) / 2;
    y = rect.y - iy + (rect.h - ih) / 2;
    return;
  }
  const double lx = double(logical.x) / PANGO_SCALE, ly = double(logical.y) / PANGO_SCALE;
  const double lw = double(logical.width) / PANGO_SCALE, lh = double(logical.height) / PANGO_SCALE;
  // A wrapping layout aligns its own lines within its width, which balancing
  // may have made narrower than the rectangle.
  x = rect.x;
  if (s.wrap) {
    const double width = double(pango_layout_get_width(layout)) / PANGO_SCALE;
    const double free = rect.w - width;
    if (width > 0 && free > 0) {
      // An Arabic label's "left" and "right" are the rectangle's own sides.
      x = rect.x + (s.align == HAlign::left ? 0 : s.align == HAlign::right ? free : free / 2);
    }
  } else {
    const double free = rect.w - lw;
    x = rect.x - lx + (s.align == HAlign::left ? 0 : s.align == HAlign::right ? free : free / 2);
  }
  const double free_y = rect.h - lh;
  y = rect.y - ly + (valign == VAlign::top ? 0 : valign == VAlign::bottom ? free_y : free_y / 2);
}

void TextLayouts::end_frame(bool let_go) {
  if (let_go || cache_.size() > kKeepLayouts)
    std::erase_if(cache_, [this](const auto& kept) {
      if (kept.second.used == frame_) return false;
      g_object_unref(kept.second.layout);
      return true;
    });
  ++frame_;
}

}  // namespace lumo
