#pragma once
// The ordering game's level source: the question, the hint, and the items
// in their true order, each a word or a picture.
//
//   type: ordering
//   question: رتب مراحل نمو النبتة من البذرة
//   hint: تبدأ النبتة بذرة صغيرة في التراب
//   picture: 🌰 #fde68a
//   picture: 🌱 #dcfce7
//   picture: 🌳 #bbf7d0
//
// The first item belongs in slot 1. Every item of a level is of the same
// kind. Lines starting with "#" are comments.
#include <optional>
#include <string>
#include <vector>

#include "LevelSource.h"

namespace levelc {

// A text fits an item card in two lines.
inline constexpr size_t kOrderingWordUnits = 24;
// The pictures are shown at their own size, on a card just around them,
// which must fit a slot of a column of seven.
inline constexpr int kOrderingPictureWidth = 120;
inline constexpr int kOrderingPictureHeight = 66;

// The level record as the catalogue's text, and its pictures by resource path.
std::optional<CompiledStep> compile_ordering(const std::string& text, int step, Diagnostics& diag);

}  // namespace levelc
