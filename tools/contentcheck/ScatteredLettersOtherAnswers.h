#pragma once
// Other answers on a scattered letters board: the words a player can trace
// there that are none of the step's words.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "OtherAnswers.h"

namespace contentcheck {

// Every word of `words` that a drag can spell on the board of the level
// record `json`, as long as one of its words and none of them. A drag starts
// on any letter and goes on to a neighbour across a side or a corner
// (diagonal neighbours lie 1.41 pitches apart, within the 1.5 the game
// reaches; the next cell but one, at 2, is out of reach), never through a
// blank cell and never through a cell twice. A found word's cells take no
// more touches and nothing moves, so the board at the start, every cell
// open, is where the most words can be traced: each of them counts. A word
// the same as one of the step's words (the spaces of a word of two left out)
// is that word, whatever path it takes. Empty for a record that is no
// playable board.
std::vector<OtherAnswer> scattered_letters_other_answers(std::string_view json, const std::set<std::string>& words);

}  // namespace contentcheck
