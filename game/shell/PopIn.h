#pragma once
// Gives a panel a lively entrance: each time it is shown it pops in, and a
// burst of particles on it (if any) goes off.
#include "engine/core/Component.h"

namespace game {

class PopIn : public lumo::Component {
 public:
  const char* kind() const override { return "pop_in"; }

 protected:
  void on_enable() override;
};

}  // namespace game
