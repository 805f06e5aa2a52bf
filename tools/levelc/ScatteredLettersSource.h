#pragma once
// The scattered letters' level source: the hidden words and the picture,
// and optionally the board drawn by hand. Without a board, the filler lays
// the words on one: each word a path of neighbouring cells (across a side
// or a corner), every letter cell in exactly one word, and every word
// traceable in only one way, so that the path the player finds is the one
// the game expects. The same source always gives the same board; another
// seed gives another board of the same words (`levelc --fewest-words`
// proposes the seed whose board traces the fewest other dictionary words).
//
//   type: scattered letters
//   picture: 🍎 #ffd6a5
//   size: 3 x 4          (optional: rows x columns)
//   seed: 12             (optional: 0, the default, to 999999)
//   word: تفاح
//   word: موز
//   word: كرة قدم        (a space between words is no cell)
//
// or with a board drawn by hand, top row first, each row's letters
// separated by spaces in reading order (the first is the rightmost cell);
// "." is a blank cell:
//
//   board:
//     ت ف ا
//     ز و ح
//     . م .
//
// A hand-drawn board is held to the same rules as a filled one. Lines
// starting with "#" are comments.
#include <optional>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "Picture.h"
#include "game/puzzles/scattered_letters/web_item2.h"

namespace levelc {

// The most words the two word boxes hold (five each).
inline constexpr int kMaxScatteredWords = 10;

// The level record as the catalogue's text, and its picture ("type2/img<step>").
std::optional<CompiledStep> compile_scattered_letters(const std::string& text, int step, Diagnostics& diag);

// How many ways (0, 1, or 2 for "more than one") the letters can be traced
// on a board of `rows` x `columns` (cells row by row, -1 blank) through
// neighbouring cells, none twice; the first way found goes to `path`.
int count_tracings(const std::vector<int>& chars, int rows, int columns, const std::vector<int>& letters,
                   std::vector<int>* path = nullptr);

}  // namespace levelc
