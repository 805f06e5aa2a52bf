#pragma once
// Reading a puzzle's level record from a step's JSON text and checking it
// against the rules its board relies on, in one step: a record that parses
// but breaks the board is an error result like malformed text.
#include <string>
#include <string_view>

#include "engine/resources/JsonRecord.h"

namespace game {

// `problem` says why a record cannot be played, or "" when it can.
template <class T>
lumo::Result<T> read_checked_record(std::string_view json, std::string (*problem)(const T&)) {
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
