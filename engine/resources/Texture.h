#pragma once
// A picture loaded from content/: the Cairo image surface and its pixel size.
// Copies share the surface; the last copy destroys it.
#include <cairo.h>

#include <memory>
#include <string>

namespace lumo {

struct Texture {
  std::string path;  // the resource path it was asked by, e.g. "type1/web7/img1"
  int width = 0;
  int height = 0;
  std::shared_ptr<cairo_surface_t> surface;

  bool empty() const { return surface == nullptr; }
};

}  // namespace lumo
