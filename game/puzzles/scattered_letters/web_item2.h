#pragma once
// The scattered letters' level record, as a step's JSON text carries it: the
// board's rows and columns, the letter of every cell (-1 for a blank cell),
// row by row (cell = row * vv + column, column 0 the rightmost on screen),
// and the hidden words as the cells the player drags through, in order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonRecord.h"

namespace game {

struct web_item2 {
  struct Qus2 {
    // Cell numbers, first letter first; kSpace between the words of a
    // multi-word answer names no cell.
    std::vector<int> ans;
  };

  int hh = 8;  // rows
  int vv = 7;  // letter buttons in every row
  std::vector<int> chars = std::vector<int>(56, 0);
  std::vector<Qus2> qus;
  int url_img = 0;  // carried, not read: the picture follows the step's own picture number
};

void to_json(nlohmann::json& j, const web_item2::Qus2& q);
void from_json(const nlohmann::json& j, web_item2::Qus2& q);
void to_json(nlohmann::json& j, const web_item2& w);
void from_json(const nlohmann::json& j, web_item2& w);

namespace scattered_letters {

// Stands between the words of a multi-word answer: a space in its panel, no cell.
inline constexpr int kSpace = -3;
inline constexpr int kBlank = -1;
// The largest board whose letter buttons stay at least a finger wide beside
// the picture and the word panels.
inline constexpr int kMaxRows = 6;
inline constexpr int kMaxColumns = 7;

// Whether two cells of a board `vv` wide touch, across a side or a corner.
bool neighbours(int a, int b, int vv);

// Why the board cannot be played as it stands, as a failed check: a board
// size that is not positive, too large or of fewer than two cells, `chars`
// shorter than the board, a letter id outside the alphabet, no words, a word
// without cells, a negative entry other than the space marker, a cell outside
// the board or blank, a cell in two words (or twice in one) or in none, and
// two letters of a word that are not neighbours (no drag could join them).
lumo::Result<void> level_problem(const web_item2& w);

// Parses and checks a step's JSON text.
lumo::Result<web_item2> read_level(std::string_view json);

}  // namespace scattered_letters
}  // namespace game
