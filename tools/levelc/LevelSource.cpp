/*
 * Maps puzzle type codes and type names to the functions that compile them, and reads which type a
 * source text declares. The table is built once, on first use, by joining each compile function to
 * its entry in the game's own list. Both lookups scan that one table and return pointers into it,
 * which stay valid because it never changes afterwards. A caller gets from text to compiler by
 * passing the declared name to the lookup by name.
 */
#include "LevelSource.h"

#include <sstream>

#include "CrosswordSource.h"
#include "ScatteredLettersSource.h"
#include "FourPicturesSource.h"
#include "QuestionSegmentsSource.h"
#include "OrderingSource.h"
#include "SortingSource.h"
#include "SourceText.h"
#include "game/PuzzleType.h"
#include "game/puzzles/crossword/Crossword.h"
#include "game/puzzles/four_pictures/FourPictures.h"
#include "game/puzzles/ordering/Ordering.h"
#include "game/puzzles/question_segments/QuestionSegments.h"
#include "game/puzzles/scattered_letters/ScatteredLetters.h"
#include "game/puzzles/sorting/Sorting.h"

namespace levelc {

const std::vector<SourceType>& source_types() {
  // The compiler part of each type in the game's list; a source's "type:"
  // line is the type's name there ("crossword", "scattered letters", ...).
  static const std::vector<SourceType> types = [] {
    const std::pair<int, CompileSource> parts[] = {
        {game::crossword::kType, &compile_crossword},
        {game::scattered_letters::kType, &compile_scattered_letters},
        {game::four_pictures::kType, &compile_four_pictures},
        {game::question_segments::kType, &compile_question_segments},
        {game::sorting::kType, &compile_sorting},
        {game::ordering::kType, &compile_ordering},
    };
    std::vector<SourceType> out;
    // A code for which the game gives no entry is left out of the table, so both lookups return
    // null for that type.
    for (const auto& [code, compile] : parts)
      if (const game::PuzzleType* t = game::shipped_type(code)) out.push_back({code, t->name, compile});
    return out;
  }();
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
  // When the lines run out the counter stands one past the last, hence the reset to 1 below.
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
