#pragma once
// How every puzzle type takes its level: the step's JSON text read into the
// type's record, checked against what its board needs, and either handed to
// the controller's class-wide field or refused with one log line naming the
// step (the player then stays on the map).
#include <string>
#include <string_view>

#include "engine/app/Log.h"
#include "engine/resources/JsonRecord.h"
#include "game/shell/Manger_base.h"
#include "game/steps/Step.h"

namespace game::puzzles {

// Parses `json` and refuses a record that `check` says cannot be played.
template <class T>
lumo::Result<T> read_checked(std::string_view json, lumo::Result<void> (*check)(const T&)) {
  lumo::Result<T> r = lumo::read_json_record<T>(json);
  if (!r) return r;
  lumo::Result<void> playable = check(*r.value);
  if (!playable) {
    r.value.reset();
    r.error = std::move(playable.error);
  }
  return r;
}

// "step 7: crossword level refused: ..." when `read` refuses the step's text;
// `into` is left as it was then.
template <class T>
bool load_level(const Step& step, const char* type_name, lumo::Result<T> (*read)(std::string_view), T& into) {
  lumo::Result<T> level = read(step.json);
  if (!level) {
    const int number = playing_step();
    lumo::log_error("step " + std::to_string(number) + ": " + type_name + " level refused: " + level.error);
    return false;
  }
  into = std::move(*level.value);
  return true;
}

}  // namespace game::puzzles
