/*
 * Turns back and confirm into clicks on live, interactable buttons.
 */
#include "engine/input/KeyLayer.h"

#include "engine/core/Node.h"

namespace lumo {

namespace {

Button* pressable(const Ref<Button>& r) {
  Button* b = r.get();
  return b && b->live() && b->interactable ? b : nullptr;
}

}  // namespace

void KeyLayer::back() {
  if (Button* b = pressable(back_button)) {
    b->click();
    return;
  }
  // A back button that exists but cannot be pressed now keeps the layer open.
  if (closes_on_back && !back_button) node().set_active(false);
}

bool KeyLayer::confirm() {
  Button* b = pressable(main_button);
  if (b) b->click();
  return b != nullptr;
}

}  // namespace lumo
