/*
 * Keeps two lists of puzzle records: a constant one built from the puzzle folders on first use,
 * and a changeable copy that lookups by code, scene and active scene read. Registering, resetting
 * and clearing touch the copy alone, so shipped_type and type_codes give the same answers
 * throughout.
 */
#include "game/PuzzleType.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/puzzles/crossword/Crossword.h"
#include "game/puzzles/four_pictures/FourPictures.h"
#include "game/puzzles/ordering/Ordering.h"
#include "game/puzzles/question_segments/QuestionSegments.h"
#include "game/puzzles/scattered_letters/ScatteredLetters.h"
#include "game/puzzles/sorting/Sorting.h"

namespace game {

const std::vector<PuzzleType>& puzzle_types() {
  static const std::vector<PuzzleType> list = {
      crossword::puzzle_type(),
      scattered_letters::puzzle_type(),
      four_pictures::puzzle_type(),
      question_segments::puzzle_type(),
      sorting::puzzle_type(),
      ordering::puzzle_type(),
  };
  return list;
}

namespace {

const PuzzleType* by_code(const std::vector<PuzzleType>& list, int code) {
  for (const PuzzleType& t : list)
    if (t.code == code) return &t;
  return nullptr;
}

}  // namespace

const PuzzleType* shipped_type(int code) { return by_code(puzzle_types(), code); }

std::string type_codes() {
  const std::vector<PuzzleType>& list = puzzle_types();
  std::string out;
  // The first entry is tested before the last, so a list of one gets no " or "; with six entries,
  // k = 5 gets it.
  for (size_t k = 0; k < list.size(); ++k)
    out += (k == 0 ? "" : k + 1 == list.size() ? " or " : ", ") + std::to_string(list[k].code);
  return out;
}

namespace {

std::vector<PuzzleType>& in_play() {
  static std::vector<PuzzleType> types = puzzle_types();
  return types;
}

}  // namespace

// The pointer leads into the changeable list: don't keep it across register_type, reset_types or
// clear_types, which can move or destroy the records.
const PuzzleType* find_type(int code) { return by_code(in_play(), code); }

const PuzzleType* type_of_scene(std::string_view scene) {
  for (const PuzzleType& t : in_play())
    if (scene == t.scene) return &t;
  return nullptr;
}

const PuzzleType* playing_type(lumo::Engine& engine) { return type_of_scene(engine.active_scene()); }

void run_help(lumo::Engine& engine, helps::Road road) {
  const PuzzleType* type = playing_type(engine);
  if (type && type->help) type->help(engine, road);
}

void register_type(PuzzleType type) {
  std::vector<PuzzleType>& types = in_play();
  // Replacing in place keeps one record per code, so by_code's first match is the latest one.
  auto same = std::find_if(types.begin(), types.end(), [&](const PuzzleType& t) { return t.code == type.code; });
  if (same != types.end())
    *same = std::move(type);
  else
    types.push_back(std::move(type));
}

void reset_types() { in_play() = puzzle_types(); }

void clear_types() { in_play().clear(); }

}  // namespace game
