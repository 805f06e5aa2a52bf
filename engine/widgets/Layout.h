#pragma once
#include "engine/core/Component.h"

namespace lumo {

enum class Axis { row, column };
enum class Align { start, center, end };

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children one after the other, applied in the layout pass.
// A row runs left to right, or right to left (first child at the right edge)
// for Arabic; a column runs top to bottom. `fit` resizes the node along the
// axis to hold its children.
class Layout : public Component {
 public:
  Axis axis = Axis::row;
  float spacing = 0;
  Padding padding;
  Align main_align = Align::center;   // along the axis
  Align cross_align = Align::center;  // across it
  bool right_to_left = false;
  bool fit = false;

  void apply();
  const char* kind() const override { return "layout"; }
};

}  // namespace lumo
