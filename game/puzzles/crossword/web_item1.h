#pragma once
// The crossword's level record, as a step's JSON text carries it: the letter
// of every cell (or -1 for a blank cell), the questions, and the board's size.
// The cell at position r of column c has the index c * vv + r; column 0 is
// the first one the board builds (the rightmost on screen).
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonRecord.h"

namespace game {

struct web_item1 {
  struct Qus1 {
    std::vector<int> ans;  // cell indices, first letter first
    std::string hint;
    bool isHintOpen = false;  // never read from the text: set once the clue is bought
  };

  std::vector<int> chars;
  std::vector<Qus1> qus;
  int hh = 7;
  int vv = 7;
  int url_img = 0;  // carried, not read: pictures follow the step's own picture number
};

void to_json(nlohmann::json& j, const web_item1::Qus1& q);
void from_json(const nlohmann::json& j, web_item1::Qus1& q);
void to_json(nlohmann::json& j, const web_item1& w);
void from_json(const nlohmann::json& j, web_item1& w);

namespace crossword {

// The stand holds ten letters, so no answer may be longer.
inline constexpr int kStandSize = 10;
// Boards beyond this many columns or rows would give squares too small to tap.
inline constexpr int kMaxSide = 14;

// Why the board cannot be played as it stands, as a failed check: a board
// size that is not positive or too large, `chars` of another length than
// hh x vv, a letter id outside the alphabet, no questions, a question without
// cells, longer than the stand, with a cell twice, blank or outside the
// board, two questions with the same cells, and a letter
// square that no question passes through (it could never
// be chosen, so the board could never be won).
lumo::Result<void> level_problem(const web_item1& w);

// Parses and checks a step's JSON text.
lumo::Result<web_item1> read_level(std::string_view json);

}  // namespace crossword
}  // namespace game
