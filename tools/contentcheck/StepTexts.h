#pragma once
// What a player reads in one step, taken from its level record in the
// catalogue: answers, clues, questions, hints, items and segments. The
// content check judges these, whatever the type's own record looks like.
#include <string>
#include <vector>

namespace contentcheck {

// A spare piece is a question segments' word that no question asks for,
// read from the level source (the catalogue holds only its segments).
enum class Kind { answer, clue, question, hint, item, segment, spare };

const char* kind_name(Kind k);

struct Text {
  Kind kind;
  std::string text;
  int answer = -1;  // for a clue or a question: the index of its own answer in the step's texts
  int line = 0;     // its line in the level source, where known
};

struct StepTexts {
  int type = 0;
  std::vector<Text> texts;
  int size = 0;  // letters, items or questions: what makes a step of its type bigger
  // For a crossword: the share of its words, in percent, that cross two or
  // more others (how tightly the board holds together); -1 for other types.
  int interlock = -1;
  // A crossword's words, those of them crossing two others or more, and the
  // letters of all its words (a crossed square counted in each): what the
  // climb pools per quarter.
  int words = 0, crossing_two = 0, word_letters = 0;
  int columns = 0, rows = 0;  // a crossword's or scattered letters' board
  std::string error;  // the record could not be read
};

// `json` is the catalogue's "json" text of a step of `type`.
StepTexts step_texts(int type, const std::string& json);

}  // namespace contentcheck
