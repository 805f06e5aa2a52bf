#pragma once
#include <string>

#include "engine/widgets/Graphic.h"

namespace lumo {

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

// Font roles; the renderer maps them to installed families in one place.
enum class FontRole { ui, body };

// A text label. The text is kept in logical order; shaping, joining and bidi
// ordering happen when it is drawn.
class Text : public Graphic {
 public:
  Text() { catch_pointer = false; }
  std::string text;
  FontRole font = FontRole::ui;
  float font_size = 24;
  bool bold = false;
  bool italic = false;
  HAlign align = HAlign::center;
  VAlign valign = VAlign::middle;
  bool wrap = true;  // break lines at the rectangle's width
  // A wrapped text keeps its number of lines but takes the narrowest width
  // that holds them, so no line is left with one lonely word.
  bool balance_lines = true;
  // Centre the letters' own ink, not the line's box: a lone letter in a
  // square sits in its middle whether it rises high or dips low.
  bool centre_ink = false;
  // One line that gets smaller, never larger, until it fits the width (long titles).
  bool shrink_to_fit = false;
  // Wrapped lines that get smaller, never larger, until they fit the height:
  // a text the player asked to be larger grows as far as its place allows,
  // never over what lies below it.
  bool fit_height = false;
  // Paragraph direction: false lets the text decide (first strong letter).
  bool right_to_left = false;

  void set_text(std::string t) { text = std::move(t); }
  const char* kind() const override { return "text"; }
  void describe(nlohmann::json& out) const override;
};

// A label for Arabic: paragraphs read right to left whatever they start with
// (a leading digit such as "12 - أربع صور" must not flip the line).
class ArabicText : public Text {
 public:
  ArabicText() {
    right_to_left = true;
    align = HAlign::center;
  }
  const char* kind() const override { return "arabic_text"; }
};

}  // namespace lumo
