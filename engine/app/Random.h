#pragma once
// The game's one source of randomness. Seeded from the system by default;
// tests and the headless runner seed it to replay a game exactly. The
// numbers depend only on the seed (no standard-library distributions, whose
// output differs between libraries).
#include <cstdint>
#include <random>

namespace lumo {

class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}());
  void seed(uint64_t seed) { engine_.seed(seed); }

  // A whole number in [lo, hi_exclusive); hi_exclusive <= lo gives lo.
  int range(int lo, int hi_exclusive);
  // A number between lo and hi; either end may come up. lo > hi is allowed.
  float range(float lo, float hi);

 private:
  std::mt19937_64 engine_;
};

}  // namespace lumo
