#pragma once
// A puzzle's level record read from a step's JSON text and held to the
// rules its controller relies on: the text's own faults and the board's are
// both an error result, never a record the puzzle cannot play.
#include <string>
#include <string_view>

#include "engine/resources/JsonRecord.h"

namespace game {

// `problem` says why a parsed record cannot be played, or "" when it can.
template <class T>
lumo::Result<T> read_level_record(std::string_view json, std::string (*problem)(const T&)) {
  lumo::Result<T> r = lumo::read_json_record<T>(json);
  if (!r) return r;
  std::string why = problem(*r.value);
  if (!why.empty()) {
    r.value.reset();
    r.error = std::move(why);
  }
  return r;
}

}  // namespace game
