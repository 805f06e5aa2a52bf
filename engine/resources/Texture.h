#pragma once
// A picture loaded from content/: the Cairo image surface and its pixel size.
// Copies share the surface; the last copy destroys it.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace lumo {

struct Texture {
  std::string path;  // the resource path it was asked by, e.g. "type1/web7/img1"
  int width = 0;
  int height = 0;
  std::shared_ptr<cairo_surface_t> surface;
  // Which loading of a picture this is, never given twice in a process: the
  // surface's address may come back for another picture once this one is
  // let go, so whatever tells pictures apart goes by this (0: not loaded by
  // Resources).
  uint64_t serial = 0;

  bool empty() const { return surface == nullptr; }
};

}  // namespace lumo
