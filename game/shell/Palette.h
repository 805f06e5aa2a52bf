#pragma once
// A palette: every colour the game paints by name, the configuration's eight,
// the puzzles' right, wrong and letter colours and the chrome's. The shipped
// one is content/game_data/gamedata.json (which names only the eight; the
// others are as built), the high-contrast one gamedata_high_contrast.json
// beside it, read the same way. A colour a file leaves out or writes wrongly
// keeps the shipped value, with a log line for the wrong one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"

namespace game {

struct Palette {
  static constexpr const char* shipped = "game_data/gamedata";
  static constexpr const char* high_contrast = "game_data/gamedata_high_contrast";

  struct Entry {
    std::string name;
    lumo::Color color;
  };
  std::vector<Entry> colors;  // always every name, in one order

  // The colour of that name (white for a name no palette has: a fault in the caller).
  lumo::Color get(std::string_view name) const;
  // The shipped colours as built, before any file is read.
  static Palette built_in();
  static Palette load(lumo::Resources& resources, const char* resource);
};

}  // namespace game
