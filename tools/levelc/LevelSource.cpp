#include "LevelSource.h"

#include <sstream>

#include "CrosswordSource.h"
#include "ScatteredLettersSource.h"
#include "FourPicturesSource.h"
#include "QuestionSegmentsSource.h"
#include "OrderingSource.h"
#include "SortingSource.h"
#include "SourceText.h"

namespace levelc {

const std::vector<SourceType>& source_types() {
  static const std::vector<SourceType> types = {
      {1, "crossword", &compile_crossword_step},
      {2, "scattered letters", &compile_scattered_letters_step},
      {4, "four pictures", &compile_four_pictures_step},
      {6, "question segments", &compile_question_segments_step},
      {7, "sorting", &compile_sorting_step},
      {8, "ordering", &compile_ordering_step},
  };
  return types;
}

const SourceType* source_type(int type) {
  for (const SourceType& t : source_types())
    if (t.type == type) return &t;
  return nullptr;
}

const SourceType* source_type_named(const std::string& name) {
  for (const SourceType& t : source_types())
    if (name == t.name) return &t;
  return nullptr;
}

std::string declared_type(const std::string& text, int& line) {
  std::istringstream in(text);
  std::string raw;
  for (line = 1; std::getline(in, raw); ++line) {
    const std::string l = trim(raw);
    if (l.empty() || l[0] == '#') continue;
    const auto colon = l.find(':');
    if (colon == std::string::npos || trim(l.substr(0, colon)) != "type") return {};
    return trim(l.substr(colon + 1));
  }
  line = 1;
  return {};
}

}  // namespace levelc
