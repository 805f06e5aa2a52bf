#pragma once
// The four pictures' level source: the answer word, its four pictures and,
// if the author wants to choose them, the letters on the twelve buttons.
//
//   type: four pictures
//   answer: بحر
//   picture: 🐟 #cfe8ff
//   picture: 🐙 #ffd6e0
//   picture: ⛵ #d7f5e9
//   picture: 🐚 #fff1c1
//   letters: ب ح ر س م ك ل ن ت ي ع د
//
// The four pictures go into the two-by-two frame in reading order (the
// first at the top right). "letters:" lists the twelve buttons in their
// order, the first at the top right; without it the answer's letters and
// decoys are put on the buttons by a shuffle fixed by the step number, so
// the catalogue is the same every time it is compiled. Lines starting with
// "#" are comments.
#include <optional>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "Picture.h"
#include "game/puzzles/four_pictures/web_item4.h"

namespace levelc {

// Answers longer than this would give squares too small to tap (under 44 units).
inline constexpr int kFourPicturesMaxAnswer = 8;

// The level record as the catalogue's text, and its four pictures
// ("type4/web<step>/img1" to "img4").
std::optional<CompiledStep> compile_four_pictures(const std::string& text, int step, Diagnostics& diag);

}  // namespace levelc
