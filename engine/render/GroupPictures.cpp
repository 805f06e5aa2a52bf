/*
 * Lends out painted group pictures by key: get() stamps each kept one with the current frame, and
 * end_frame(), run after the frame's last get(), drops those left unstamped.
 */
#include "engine/render/GroupPictures.h"

namespace lumo {

namespace {

// A screen's worth of buttons and then some: the map shows a dozen steps, and
// scrolling brings new ones in while the old are still worth keeping.
constexpr size_t kKeepPictures = 96;
// 24 MiB: a 1024x512 ARGB picture takes 2 MiB, so the thirteenth goes over.
constexpr size_t kKeepBytes = 24u << 20;

}  // namespace

GroupPictures::~GroupPictures() {
  for (auto& [key, k] : kept_) cairo_surface_destroy(k.surface);
}

void GroupPictures::set_keeping(bool keep) {
  keeping_ = keep;
  if (keep) return;
  for (auto& [key, k] : kept_) cairo_surface_destroy(k.surface);
  kept_.clear();
  bytes_ = 0;
}

cairo_surface_t* GroupPictures::get(uint64_t key, int w, int h, const std::function<void(cairo_t*)>& paint) {
  if (w <= 0 || h <= 0) return nullptr;
  // The key alone decides a hit; w and h are not compared.
  if (auto it = kept_.find(key); it != kept_.end()) {
    it->second.used = frame_;
    return cairo_surface_reference(it->second.surface);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (keeping_) {
    const size_t bytes = size_t(cairo_image_surface_get_stride(surface)) * size_t(h);
    // The map holds its own reference, so dropping the entry leaves the caller's picture alive.
    kept_.emplace(key, Kept{cairo_surface_reference(surface), bytes, frame_});
    bytes_ += bytes;
  }
  return surface;
}

void GroupPictures::end_frame(bool let_go) {
  if (let_go || kept_.size() > kKeepPictures || bytes_ > kKeepBytes)
    std::erase_if(kept_, [this](const auto& kept) {
      // Pictures used this frame stay even above the limits, or a crowded screen would be
      // repainted every frame.
      if (kept.second.used == frame_) return false;
      bytes_ -= kept.second.bytes;
      cairo_surface_destroy(kept.second.surface);
      return true;
    });
  ++frame_;
}

}  // namespace lumo
