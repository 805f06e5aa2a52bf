#pragma once
// Implemented by components that take the pointer (buttons, squares, scroll
// views). The event system delivers these on the main thread during input.

namespace lumo {

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void on_pointer_down() {}
  // The pointer is held and has moved onto this target (drag selection).
  virtual void on_pointer_enter() {}
  virtual void on_pointer_up() {}
  // Released over the same target it was pressed on.
  virtual void on_click() {}
  virtual bool takes_pointer() const { return true; }
};

}  // namespace lumo
