#pragma once
// A layer that takes the keys while it shows: a dialog, a sheet. Put on a
// node that has its own Canvas (its place among the layers); the topmost live
// one has the keys and the focus ring, and nothing under it hears them.
// What Escape and Enter do is named here, so that whoever routes the keys
// needs to know nothing of the layer itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"

namespace lumo {

class KeyLayer : public Component {
 public:
  // What Enter presses when no button has the focus: the choice that keeps
  // the player where they are (never a link, a store page or a payment).
  // None: Enter does nothing.
  Ref<Button> main_button;
  Ref<Button> back_button;  // what Escape presses; none: Escape hides the node
  // False for a layer that goes by itself when a wait is over: Escape then
  // does nothing, and nothing under it hears the key.
  bool closes_on_back = true;

  // Escape on this layer.
  void back();
  // Enter on this layer; false when there was nothing to press.
  bool confirm();

  const char* kind() const override { return "key_layer"; }
};

}  // namespace lumo
