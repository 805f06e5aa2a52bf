/*
 * Keeps the launchable puzzle types in one map keyed by type number, created on first use, so
 * registering during static initialisation is fine in any order.
 */
#include "game/steps/StepLaunch.h"

#include <map>

namespace game {

namespace {

std::map<int, StepType>& types() {
  static std::map<int, StepType> registered;
  return registered;
}

}  // namespace

void register_type(int type, std::string scene, LoadLevel load_level) {
  types()[type] = StepType{std::move(scene), std::move(load_level)};
}

const StepType* find_type(int type) {
  auto it = types().find(type);
  return it == types().end() ? nullptr : &it->second;
}

void clear_types() { types().clear(); }

}  // namespace game
