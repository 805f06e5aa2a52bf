#pragma once
// One input state per frame. The frontend (window or script) reports what
// happened since the last frame; the engine reads it during the frame and
// clears the one-frame flags at its end.
#include <string>

#include "engine/core/Math.h"

namespace lumo {

// Keys beyond typed text, back and erase: what a desktop player moves and
// confirms with.
enum class Key { enter, tab, back_tab, left, right, up, down, space, settings };
inline constexpr int kKeyCount = 9;

class Input {
 public:
  // --- reported by the frontend, in screen pixels (origin top left, y down) ---
  void pointer_down(Vec2 screen);
  void pointer_move(Vec2 screen);
  void pointer_up(Vec2 screen);
  // The window lost the pointer (it left the window, or the window lost
  // focus) and may never hear of its release: a held pointer is released
  // where it was last seen, so that a drag always ends. Nothing when it is
  // not held.
  void pointer_lost();
  void back_key();
  void text_typed(const std::string& utf8);
  void erase_key();
  void key(Key k);

  // --- read during the frame ---
  bool pressed() const { return pressed_; }    // went down in this frame
  bool held() const { return held_; }          // is down (also in the frame it went down)
  bool released() const { return released_; }  // went up in this frame
  Vec2 position() const { return position_; }
  Vec2 press_position() const { return press_position_; }
  // Where the pointer was at the end of the last frame (where it went down, in its first frame).
  Vec2 previous_position() const { return position_before_; }
  // Vertical movement of the pointer in this frame, in screen pixels, up positive.
  float delta_y() const { return position_before_.y - position_.y; }
  bool back_pressed() const { return back_; }
  const std::string& typed() const { return typed_; }
  int erased() const { return erased_; }
  bool key_pressed(Key k) const { return keys_[int(k)]; }
  // Whether any key, typed text included, arrived in this frame.
  bool any_key() const;
  // Takes this frame's keys away from everything that reads them later
  // (a full-screen advert keeps the back key from the scene under it).
  void consume_keys();
  // Takes one key away, once something has acted on it.
  void consume_key(Key k) { keys_[int(k)] = false; }
  // Takes the back key away, once something has acted on it.
  void consume_back() { back_ = false; }

  void end_frame();

 private:
  bool pressed_ = false, held_ = false, released_ = false, back_ = false;
  Vec2 position_, position_before_, press_position_;
  std::string typed_;
  int erased_ = 0;
  bool keys_[kKeyCount] = {};
};

}  // namespace lumo
