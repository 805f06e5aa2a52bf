#pragma once
// The question-segments level source: each question with its answer cut
// into the segments the player must find, the board's size, and segments
// that belong to no answer. The compiler lays the segments out on the board
// in a fixed shuffled order, so the pieces of an answer never sit side by
// side in reading order.
//
//   type: question segments
//   board: 3 x 3
//   question: تدخل منه إلى البيت
//   answer: با/ب
//   question: ماء واسع مالح
//   answer: بح/ر
//   extra: سو/ق
//   blanks: 1
//
// "board:" is rows x segments in a row. "answer:" follows its question; "/"
// marks where it is cut, so "با/ب" makes the segments "با" and "ب". A
// question whose answer is that of an earlier one (cut the same way) adds
// no segments: one build solves both. "extra:" adds segments that belong to
// no answer, cut the same way; "blanks:" scatters that many blank segments
// among the others. Cells left over stay blank at the end of the last row.
// Lines starting with "#" are comments.
#include <optional>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "game/puzzles/question_segments/web_item6.h"

namespace levelc {

// The level record as the catalogue's text (the type has no pictures);
// `step` seeds the board's shuffle.
std::optional<CompiledStep> compile_question_segments(const std::string& text, int step, Diagnostics& diag);

}  // namespace levelc
