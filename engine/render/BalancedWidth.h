#pragma once
// The narrowest wrap width that keeps a label's number of lines: the lines
// come out even instead of full lines and a short last one.
//
// The width is the one a search by halving finds (each try a layout of its
// own), but worked out from one layout without a width: the width of every
// character and where lines may break tell how the text wraps at any width,
// so the search runs on those, and one layout at the width found confirms
// it. Where the confirming layout disagrees, the real search runs.
#include <pango/pango.h>

namespace lumo {

class BalancedWidth {
 public:
  struct Found {
    int width = -1;        // Pango units; the layout's width as it was when there was nothing to balance
    int layouts = 0;       // layouts made beyond the one at the full width
    bool halved = false;   // found by the search itself
  };

  // Sets the wrapping layout, laid out at its full width, to its balanced
  // width. A text of one line keeps its width.
  static Found apply(PangoLayout* layout);
  // The same width found by halving, a layout per try: what apply() stands
  // in for, and falls back on.
  static Found by_halving(PangoLayout* layout);
};

}  // namespace lumo
