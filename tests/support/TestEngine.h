#pragma once
// An engine for tests: the real content folder, a store in memory, a fixed seed.
#include <memory>

#include "engine/core/Engine.h"

namespace lumo::test {

inline EngineConfig test_config() {
  EngineConfig c;
  c.seed = 1;
  return c;
}

// Runs frames at the headless runner's 1/30 s.
inline void run_frames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.frame(1.0f / 30);
}

}  // namespace lumo::test
