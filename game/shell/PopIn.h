#pragma once
// Gives a panel an entrance: each time it is shown it fades in, and a burst
// of particles on it (if any) goes off. It fades rather than grows, so its
// buttons are where they will stay from the first frame.
#include "engine/core/Component.h"

namespace game {

class PopIn : public lumo::Component {
 public:
  const char* kind() const override { return "pop_in"; }

 protected:
  void on_enable() override;
};

}  // namespace game
