#pragma once
// One step of the catalogue: the puzzle type, the number of its picture set
// and its level record as JSON text. Plain data, held in the launcher's list:
// a catalogue of any length costs the map no node and no walk.
#include <string>

namespace game {

class Step {
 public:
  int type = 0;  // 1, 2, 4, 6, 7 or 8; 0 for a slot whose record was refused
  int img_url = 0;
  std::string json;
};

}  // namespace game
