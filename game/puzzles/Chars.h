#pragma once
// The letter alphabet. Level records store letters as ids into this table,
// so its order is part of the level format: never sort or regroup it. The
// hamza forms, alef maksura and teh marbuta are letters of their own.
#include <array>
#include <string>

namespace game {

class Chars {
 public:
  static constexpr int count = 36;
  static const std::array<std::string, count> arr;
};

}  // namespace game
