#pragma once
// Shaped Pango layouts for labels, kept while they keep being drawn: shaping
// Arabic (joining, bidi, line breaks) is by far the dearest part of a frame, and
// most labels stay the same from one frame to the next.
#include <pango/pangocairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/DisplayList.h"
#include "engine/render/Fonts.h"

namespace lumo {

class TextLayouts {
 public:
  // Starts making the game's font map (the game's own fontconfig set-up
  // first) on a thread of its own, for a start that has other work to do
  // meanwhile; until a TextLayouts needs it, that thread goes on to open the
  // game's faces (Fonts::open_faces). The next TextLayouts to lay a label
  // out takes the map over, waiting for it if need be; without this call
  // each one makes its own map.
  static void prepare_fonts();

  TextLayouts();
  ~TextLayouts();
  TextLayouts(const TextLayouts&) = delete;
  TextLayouts& operator=(const TextLayouts&) = delete;

  // The layout for a style, in surface pixels; owned by the cache and valid until end_frame().
  PangoLayout* get(const TextStyle& style);
  // Where the layout's top-left goes so that it sits in `rect` as the label asks.
  static void place(PangoLayout* layout, const TextStyle& style, VAlign valign, const PxRect& rect, double& x,
                    double& y);
  // Once the cache has grown, forgets the layouts the frame just painted did
  // not use; with `let_go`, however few there are (a scene has closed).
  void end_frame(bool let_go);

  const Fonts& fonts() {
    ready();
    return *fonts_;
  }
  size_t size() const { return cache_.size(); }

  // What laying out takes: the font map, its two contexts and the roles' families.
  struct Setup {
    PangoFontMap* font_map = nullptr;
    PangoContext* auto_dir = nullptr;
    PangoContext* rtl = nullptr;
    std::unique_ptr<Fonts> fonts;
  };

 private:
  static Setup new_setup();
  // The set-up prepare_fonts() made, else a new one.
  static Setup take_setup();
  // Takes the set-up over at the first label: a start meanwhile builds its
  // scene while the fonts' thread opens faces.
  void ready();
  PangoLayout* build(const TextStyle& style) const;

  struct Entry {
    PangoLayout* layout = nullptr;
    uint64_t used = 0;
  };
  PangoFontMap* font_map_ = nullptr;
  PangoContext* auto_dir_ = nullptr;  // left to right base; each paragraph picks its own
  PangoContext* rtl_ = nullptr;       // right to left base, for Arabic labels
  std::unique_ptr<Fonts> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  std::string key_;  // reused to build lookup keys without allocating every time
  uint64_t frame_ = 1;
};

}  // namespace lumo
