#include "engine/input/Input.h"

namespace lumo {

void Input::pointer_down(Vec2 screen) {
  pressed_ = true;
  held_ = true;
  position_before_ = position_ = press_position_ = screen;
}

void Input::pointer_move(Vec2 screen) { position_ = screen; }

void Input::pointer_up(Vec2 screen) {
  position_ = screen;
  released_ = true;
  held_ = false;
}

void Input::pointer_lost() {
  if (held_) pointer_up(position_);
}

void Input::back_key() { back_ = true; }
void Input::text_typed(const std::string& utf8) { typed_ += utf8; }
void Input::erase_key() { ++erased_; }

void Input::end_frame() {
  pressed_ = released_ = back_ = false;
  position_before_ = position_;
  typed_.clear();
  erased_ = 0;
}

}  // namespace lumo
