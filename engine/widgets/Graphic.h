#pragma once
// Base of everything that paints: a colour, and whether it catches the pointer
// (a panel's image blocks taps on what lies under it).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumo {

// "#rrggbbaa", as the tree dump and the script runner show colours.
std::string color_hex(const Color& c);

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool catch_pointer = true;
  void describe(nlohmann::json& out) const override;
};

}  // namespace lumo
