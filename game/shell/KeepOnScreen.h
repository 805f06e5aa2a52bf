#pragma once
// Keeps a card whole on the screen wherever its anchored position puts it.
// The position stays exactly as the game sets it (the win panel's place per
// puzzle scene); the card only hangs from another point of itself, so that a
// place near an edge never pushes its buttons off the screen.
#include "engine/core/Component.h"

namespace game {

class KeepOnScreen : public lumo::Component {
 public:
  float margin = 10;  // units kept free between the card and the screen's edge

  const char* kind() const override { return "keep_on_screen"; }

 protected:
  void on_update() override;
};

}  // namespace game
