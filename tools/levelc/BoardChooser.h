#pragma once
// Chooses among the filler's boards for a scattered letters source the one
// on which a player can trace the fewest other words: every stem of the
// Arabic dictionary's word list that a drag spells at the length of one of
// the step's words and that is none of them, counted as the content check
// counts them. Each of those must be read and ruled out by an editor
// (content/other_answers.txt), so a board that traces fewer is one the
// editor can review, and one with fewer traps for the player.
#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>

namespace levelc {

// Compiles the source with the seeds 0 to `seeds` - 1 and prints the
// "seed:" line of the board that traces the fewest other words (the lowest
// such seed), with how many it traces and how many seed 0 traces, then the
// nine runners-up: the fewest words may hold one that fits the step, and the
// board must be mended. Boards that trace a word of `avoid` (one that a
// player could fairly think belongs to the step) are passed over. Returns
// the program's exit code.
int fewest_words_command(const std::filesystem::path& source, int seeds, const std::set<std::string>& avoid,
                         std::ostream& out, std::ostream& err);

}  // namespace levelc
