#pragma once
// Shaped Pango layouts for labels, kept while they keep being drawn: shaping
// Arabic (joining, bidi, line breaks) is by far the dearest part of a frame, and
// most labels stay the same from one frame to the next.
#include <pango/pangocairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/DisplayList.h"
#include "engine/render/Fonts.h"

namespace lumo {

class TextLayouts {
 public:
  // Starts making the game's font map (the game's own fontconfig set-up
  // first) on a thread of its own, for a start that has other work to do
  // meanwhile, and then lays out and draws once the labels listed in
  // `first_text` (what the last start's first frame showed, see
  // first_text()): loading faces, shaping and drawing glyphs is most of a
  // first frame. The next take_prepared() takes it all over, waiting for it
  // if need be. A missing or unreadable list only means nothing is ready.
  static void prepare_fonts(std::optional<std::filesystem::path> first_text = std::nullopt);
  // What prepare_fonts() made, else a new TextLayouts of its own.
  static std::unique_ptr<TextLayouts> take_prepared();

  TextLayouts();
  ~TextLayouts();
  TextLayouts(const TextLayouts&) = delete;
  TextLayouts& operator=(const TextLayouts&) = delete;

  // The layout for a style, in surface pixels; owned by the cache and valid until end_frame().
  PangoLayout* get(const TextStyle& style);
  // Where the layout's top-left goes so that it sits in `rect` as the label asks.
  static void place(PangoLayout* layout, const TextStyle& style, VAlign valign, const PxRect& rect, double& x,
                    double& y);
  // Once the cache has grown, forgets the layouts the frame just painted did not use.
  void end_frame();

  const Fonts& fonts() const { return fonts_; }
  size_t size() const { return cache_.size(); }
  // The labels laid out so far, as a list prepare_fonts() reads.
  std::string first_text() const;

 private:
  explicit TextLayouts(PangoFontMap* font_map);
  PangoLayout* build(const TextStyle& style) const;
  static PangoFontMap* new_font_map();
  // Lays out and draws, once, each label of a first_text() list.
  void warm_up(const std::filesystem::path& first_text);
  // The cache's key for a style, into key_; and the style back from a key
  // (false for one that does not read as a style).
  void make_key(const TextStyle& s);
  static bool style_of(const std::string& key, TextStyle& s);
  static void balance(PangoLayout* layout);

  struct Entry {
    PangoLayout* layout = nullptr;
    uint64_t used = 0;
  };
  PangoFontMap* font_map_ = nullptr;
  PangoContext* auto_dir_ = nullptr;  // left to right base; each paragraph picks its own
  PangoContext* rtl_ = nullptr;       // right to left base, for Arabic labels
  Fonts fonts_;
  std::unordered_map<std::string, Entry> cache_;
  std::string key_;  // reused to build lookup keys without allocating every time
  uint64_t frame_ = 1;
};

}  // namespace lumo
