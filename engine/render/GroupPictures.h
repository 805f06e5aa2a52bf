#pragma once
// The pictures of item groups (see GroupBegin), kept between frames while
// they are still painted. A picture is made by painting the group's items
// into a transparent image; using a kept one instead gives the very same
// pixels, so keeping can be switched off (tests compare the two).
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace lumo {

class GroupPictures {
 public:
  GroupPictures() = default;
  ~GroupPictures();
  GroupPictures(const GroupPictures&) = delete;
  GroupPictures& operator=(const GroupPictures&) = delete;

  // With false, every picture is painted afresh and let go after use.
  void set_keeping(bool keep);
  // The w x h picture for `key`, made with `paint` (into a clear ARGB image)
  // when none is kept. The caller owns one reference: cairo_surface_destroy it.
  // Null when no image can be made.
  cairo_surface_t* get(uint64_t key, int w, int h, const std::function<void(cairo_t*)>& paint);
  // Lets go of pictures the frame did not use, once they take much room;
  // with `let_go`, however little they take (a scene has closed).
  void end_frame(bool let_go);

 private:
  struct Kept {
    cairo_surface_t* surface = nullptr;
    size_t bytes = 0;
    uint64_t used = 0;
  };
  std::unordered_map<uint64_t, Kept> kept_;
  size_t bytes_ = 0;
  uint64_t frame_ = 1;
  bool keeping_ = true;
};

}  // namespace lumo
