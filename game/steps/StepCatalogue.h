#pragma once
// The step catalogue: content/steps/catalogue.json, one record per step in
// step order ({"type": 1, "img_url": 3, "json": "<level record>"}). The level
// compiler writes it; the level text itself is only parsed by the puzzle type
// when the step is launched.
#include <string>
#include <string_view>
#include <vector>

#include "game/steps/Step.h"

namespace lumo {
class Resources;
}  // namespace lumo

namespace game {

class StepCatalogue {
 public:
  static constexpr const char* resource = "steps/catalogue";

  using Record = Step;

  static bool known_type(int type);
  // "crossword", "scattered letters", ... for messages and tools; "unknown type" otherwise.
  static const char* type_name(int type);

  // One entry per record, in step order. A record that cannot be used (not an
  // object, a bad type code, a negative picture set) is logged with its step
  // number and kept as an empty slot (type 0), so the steps after it keep
  // their numbers. A list that cannot be read at all gives no steps.
  static std::vector<Record> parse(std::string_view text);
  static std::vector<Record> load(lumo::Resources& resources);
};

}  // namespace game
