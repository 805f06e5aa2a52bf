#pragma once
// One step of the catalogue, as the map's launcher holds it: the puzzle type,
// the number of its picture set and its level record as JSON text.
#include <string>

#include "engine/core/Component.h"

namespace game {

class Step : public lumo::Component {
 public:
  int type = 0;  // 1, 2, 4, 6, 7 or 8; 0 for a slot whose record was refused
  int img_url = 0;
  std::string json;

  const char* kind() const override { return "Step"; }
  void describe(nlohmann::json& out) const override;
};

}  // namespace game
