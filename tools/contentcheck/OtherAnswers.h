#pragma once
// Other answers the letters allow: every word of the Arabic dictionary's word
// list (and of content/allowed_words.txt) that a step's letter buttons spell
// at its answer's length (on question segments: that its segments join into,
// SegmentAnswers.h; on scattered letters: that a drag traces on the board,
// ScatteredLettersOtherAnswers.h). A player who finds one of them types it
// and is told no, so each must be ruled out by the editor in
// content/other_answers.txt, with the reason, or the step mended.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ContentCheck.h"

namespace contentcheck {

// A word the player can enter that is not the answer, and the answer (or
// the step's word) as long as it.
struct OtherAnswer {
  std::string word, answer;
};

struct LetterStep {
  int number = 0;
  int type = 0;
  std::string json;   // the catalogue's level record
  std::string where;  // the source line of its answer
  std::vector<std::string> answers_where;  // each answer's source line, in question order (question segments)
};

// Adds a finding for every word the letters allow that the reviewed list
// does not rule out, in the steps its "check:" lines cover, and for every
// entry of the list that no such step needs. `allowed` are the words of
// content/allowed_words.txt. False, with `error` set, when the dictionary's
// word list cannot be read.
bool check_other_answers(const std::vector<LetterStep>& steps, const std::set<std::string>& allowed,
                         const std::filesystem::path& content, std::vector<Finding>& found, std::string& error);

}  // namespace contentcheck
