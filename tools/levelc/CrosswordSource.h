#pragma once
// The crossword's level source: the grid drawn as the player sees it and the
// questions by their answer words. Compiled into the level record the game
// reads, with every cell index worked out here rather than by hand.
//
//   type: crossword
//   grid:
//     ب ا ب
//     ح . .
//     ر . .
//   answer: باب
//   clue: تدخل منه إلى البيت
//   picture: 🚪 #ffe2b8
//   answer: بحر
//   clue: ماء واسع مالح
//
// Grid rows are written top row first, each as its letters separated by
// spaces in reading order, so the first letter of a row is the rightmost
// square on screen; "." marks a blank cell. An answer is found in the grid
// reading across (right to left) or down (top to bottom); when it fits in
// more than one place, "at:" picks one: "at: down", "at: across, row 2",
// "at: down, column 3" (rows count from the top, columns from the right,
// both from 1). "picture:" is one or a few emoji and the card's colour.
// Lines starting with "#" are comments.
#include <optional>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "Picture.h"
#include "game/puzzles/crossword/web_item1.h"

namespace levelc {

// The level record as the catalogue's text, and each question's picture
// ("type1/web<step>/img<question>"), for the questions that have one.
std::optional<CompiledStep> compile_crossword(const std::string& text, int step, Diagnostics& diag);

}  // namespace levelc
