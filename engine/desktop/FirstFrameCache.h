#pragma once
// A start's first frame is, more often than not, the menu almost as the last
// start painted it: the same backdrop, buttons and fonts, a count of coins or
// a step perhaps changed. Painting it whole is the longest part of the way to
// the window (about 20 ms: every label laid out and every shape drawn for the
// first time). So the first frame a window showed is kept, with what the
// renderer knows of it (each item's fingerprint and bounds), and the next
// start begins from those pixels and paints only the bands where its own
// first frame differs, as any later frame does within one run; a frame that
// is the same throughout costs the reading of the file.
//
// What is kept is used only by a start whose key is the same: the frame's
// size; the program and every library it starts with (file, size and time),
// so that a new build or an updated library paints afresh; the font faces
// and the machine's rendering rules (Fonts::drawn_from); the locale
// variables and FreeType's own settings. A file whose contents do not match
// the sum in its header is refused. A picture (an image) in the frame is
// always painted again: an item knows it by where it sits in memory. Where
// the game's faces are missing and the machine's fonts are drawn with,
// nothing is kept.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace lumo {

class FirstFrameCache {
 public:
  explicit FirstFrameCache(std::filesystem::path file) : file_(std::move(file)) {}

  // Notes the program's libraries; called at the start, before any thread.
  static void note_libraries();
  // The key of a first frame of width x height pixels in this process, or
  // none when none is kept.
  static std::optional<uint64_t> key_of(int width, int height);
  // The same, from the part of it read from the machine.
  static uint64_t key_from(int width, int height, uint64_t surroundings);
  // The program, the libraries it started with, the fonts' files and the
  // locale: a hash of each file's name, size and times, and of the
  // variables' values.
  static uint64_t surroundings(const std::vector<std::filesystem::path>& fonts);

  struct Kept {
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> picture{nullptr, cairo_surface_destroy};  // RGB24
    Renderer::Painted painted;
  };
  // What was kept for `key` at width x height, or none: none kept, one of
  // another key or size, or a damaged file (logged).
  std::optional<Kept> load(uint64_t key, int width, int height) const;
  // Keeps `picture` (an RGB24 image surface) and what its renderer knows of
  // it for `key`, replacing what was kept. False, with a log line, when it
  // cannot be written.
  bool keep(uint64_t key, cairo_surface_t* picture, const Renderer::Painted& painted) const;

 private:
  std::filesystem::path file_;
};

}  // namespace lumo
