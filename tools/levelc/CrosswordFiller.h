#pragma once
// The crossword's filler: from a word list it proposes a dense board, so
// that late crosswords are made, not placed by hand. Words cross where they
// share a letter; a word touches no other letter along its sides or at its
// ends except where it crosses, so that every run of letters on the board is
// one of the words. Among the boards it tries it keeps one on which at least
// 85 % of the words cross two others or more, then the one with the most such
// words, a word marked to keep (a step's own, whose clue is reviewed) counting
// twice, then the one with the most letters; the same list always gives the
// same board.
//
//   levelc --fill-crossword WORDS [--size N]
//
// WORDS holds one answer a line ("#" starts a comment, "*" before a word marks
// it to keep); the board is printed as a source's "grid:" block, followed by
// the words it left out.
#include <iosfwd>
#include <string>
#include <vector>

namespace levelc {

struct FilledCrossword {
  // Rows top first, each row's cells in reading order (the first is the
  // rightmost square): a letter id, or -1 for a blank cell.
  std::vector<std::vector<int>> rows;
  std::vector<std::string> placed, left_out;  // in the list's order
  int crossings = 0;                          // squares that two words share
  int crossing_two = 0;                       // words that cross two others or more
};

// `size` is the largest board side to fill (at most 14). Words with a letter
// outside the game's alphabet, or longer than the board, are left out; those
// also in `keep` are kept first.
FilledCrossword fill_crossword(const std::vector<std::string>& words, int size, const std::vector<std::string>& keep = {});

// The `--fill-crossword` command: reads the list, prints the board; 0 when a
// board was made, 2 when the list cannot be read.
int fill_crossword_command(const std::string& list_file, int size, std::ostream& out, std::ostream& err);

}  // namespace levelc
