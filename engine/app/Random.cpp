#include "engine/app/Random.h"

namespace lumo {

Random::Random(uint64_t seed) : engine_(seed) {}

int Random::range(int lo, int hi_exclusive) {
  if (hi_exclusive <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi_exclusive) - lo);
  // Rejection keeps every value equally likely: draws below `floor` would
  // favour the small remainders.
  const uint64_t floor = (0 - span) % span;
  uint64_t draw = engine_();
  while (draw < floor) draw = engine_();
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
}

float Random::range(float lo, float hi) {
  const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;  // [0, 1)
  return static_cast<float>(static_cast<double>(lo) + (static_cast<double>(hi) - lo) * unit);
}

}  // namespace lumo
