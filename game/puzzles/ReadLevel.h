#pragma once
// Reads a step's JSON text into a puzzle type's level record and checks it
// with the type's own rules: a record that parses but cannot be played is
// an error result too, with the rule's message.
#include <string>
#include <string_view>

#include "engine/resources/JsonRecord.h"

namespace game {

template <class Record>
lumo::Result<Record> read_checked_level(std::string_view json, std::string (*problem_of)(const Record&)) {
  lumo::Result<Record> r = lumo::read_json_record<Record>(json);
  if (!r) return r;
  std::string problem = problem_of(*r.value);
  if (!problem.empty()) {
    r.value.reset();
    r.error = std::move(problem);
  }
  return r;
}

}  // namespace game
