#pragma once
// A start's first frame is, more often than not, the menu exactly as the
// last start painted it: the same texts, coins and fonts. Painting it is the
// longest part of the way to the window (about 20 ms: every label laid out
// and every shape drawn for the first time); reading back the pixels the
// last start painted takes well under one. So the first frame a window
// showed is kept, under a key made of everything its pixels come from:
//   - the display list (every item's text, style, place and colour: the
//     fingerprint that already tells one frame's pixels from another's) and
//     the frame's size;
//   - the program and every library it starts with (file, size and time), so
//     that a new build or an updated library paints afresh;
//   - the font faces and the machine's rendering rules (Fonts::drawn_from),
//     the locale Pango reads and FreeType's own settings;
// and it is used only where every part of the key is the same. A picture in
// the frame counts by its pixels. A frame drawn with the machine's own fonts
// (the game's faces missing) is not kept.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/render/DisplayList.h"

namespace lumo {

class FirstFrameCache {
 public:
  explicit FirstFrameCache(std::filesystem::path file) : file_(std::move(file)) {}

  // Notes the program's libraries; called at the start, before any thread.
  static void note_libraries();
  // The key of a frame of `list`, or none when such a frame is not kept.
  static std::optional<uint64_t> key_of(const DisplayList& list);
  // The same, from what the list and the process are made of; the part that
  // key_of reads from the machine is `surroundings`.
  static uint64_t key_from(uint64_t list_print, int width, int height, uint64_t surroundings);
  // The program, the libraries it started with, the fonts' files and the locale: a
  // hash of each file's name, size and time, and of the variables' values.
  static uint64_t surroundings();

  // The picture kept for `key`, `width` x `height` pixels (CAIRO_FORMAT_RGB24),
  // or null: none kept, one of another key or size, or a damaged file (logged).
  cairo_surface_t* load(uint64_t key, int width, int height) const;
  // Keeps `picture` (an RGB24 image surface) for `key`, replacing what was
  // kept. False, with a log line, when it cannot be written.
  bool keep(uint64_t key, cairo_surface_t* picture) const;

 private:
  std::filesystem::path file_;
};

}  // namespace lumo
