/*
 * Gathers reports until end_frame() clears the one-frame state; held_ and the position carry over.
 */
#include "engine/input/Input.h"

namespace lumo {

void Input::pointer_down(Vec2 screen) {
  pressed_ = true;
  held_ = true;
  // Equal positions mean the press itself counts as no movement, so delta_y() starts at 0.
  position_before_ = position_ = press_position_ = screen;
}

void Input::pointer_move(Vec2 screen) { position_ = screen; }

void Input::pointer_up(Vec2 screen) {
  position_ = screen;
  released_ = true;
  // pressed_ stays set, so a tap that starts and ends within one frame shows both press and
  // release.
  held_ = false;
}

void Input::pointer_lost() {
  if (held_) pointer_up(position_);
}

void Input::back_key() { back_ = true; }
void Input::text_typed(const std::string& utf8) { typed_ += utf8; }
void Input::erase_key() { ++erased_; }

void Input::key(Key k) { keys_[int(k)] = true; }

bool Input::any_key() const {
  if (back_ || erased_ > 0 || !typed_.empty()) return true;
  for (bool k : keys_)
    if (k) return true;
  return false;
}

void Input::consume_keys() {
  back_ = false;
  typed_.clear();
  erased_ = 0;
  for (bool& k : keys_) k = false;
}

void Input::end_frame() {
  pressed_ = released_ = false;
  position_before_ = position_;
  consume_keys();
}

}  // namespace lumo
