#pragma once
// The question-segments level record, as a step's JSON text carries it: the
// board of segment texts (`hh` rows of `vv`), and the questions with the
// exact answer text the player must build from segments.
//
// The segment that the board makes k-th (row 0 first, each row from its
// right end) shows chars[hh * vv - 1 - k]; an empty text is a blank segment.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonRecord.h"

namespace game {

struct web_item6 {
  struct Qus6 {
    std::string qus;
    std::string ans;
    bool isSolved = false;    // never read from the text: set while the step is played
    bool isHintOpen = false;  // the same, once the half answer shows
  };

  int hh = 0;
  int vv = 0;
  std::vector<std::string> chars;
  std::vector<Qus6> qus;
};

void to_json(nlohmann::json& j, const web_item6::Qus6& q);
void from_json(const nlohmann::json& j, web_item6::Qus6& q);
void to_json(nlohmann::json& j, const web_item6& w);
void from_json(const nlohmann::json& j, web_item6& w);

namespace question_segments {

// What the screen has room for: six rows of at most five segments (each
// wide enough to tap), and two columns of three question panels.
inline constexpr int kMaxRows = 6;
inline constexpr int kMaxPerRow = 5;
inline constexpr int kPanelsPerColumn = 3;
inline constexpr int kMaxQuestions = 2 * kPanelsPerColumn;
// A help costs this many coins: half an answer, then the whole of it.
inline constexpr int kHelpPrice = 10;

// Why the level cannot be played as it stands, as a failed check: a board
// size out of range, fewer `chars` than hh x vv, no questions or more than
// the columns hold, a question without text or answer, and answers that no
// choice of free segments can build (each segment serves one answer; two
// questions with the same answer are solved by one build).
lumo::Result<void> level_problem(const web_item6& w);

// Parses and checks a step's JSON text.
lumo::Result<web_item6> read_level(std::string_view json);

}  // namespace question_segments
}  // namespace game
