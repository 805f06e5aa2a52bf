#pragma once
// A question's picture: its emoji on a soft rounded card, drawn with Pango
// and Cairo. The emoji font's bitmaps are 109 px high, so the emoji are drawn
// at that size and the card gives the rest of the area: pictures stay crisp.
#include <filesystem>
#include <string>

#include "engine/core/Math.h"

namespace levelc {

struct PictureSpec {
  std::string emoji;  // one or a few
  lumo::Color background;
  // A card of this many pixels; 0 x 0: kCardHeight high and as wide as the
  // emoji need, from kCardMinWidth to kCardMaxWidth.
  int width = 0, height = 0;
};

inline constexpr int kCardHeight = 150;
inline constexpr int kCardMinWidth = 220;
inline constexpr int kCardMaxWidth = 400;  // the game shows nothing wider

// Writes the card as a PNG. False, with `error` set, when the emoji cannot
// be drawn (no glyphs) or the file cannot be written.
bool draw_picture(const PictureSpec& spec, const std::filesystem::path& png, std::string& error);

}  // namespace levelc
