/*
 * Adds the item's area, group and lock state to the JSON its base component describes.
 */
#include "game/puzzles/sorting/Item7.h"

#include <nlohmann/json.hpp>

namespace game {

void Item7::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["nowPark"] = nowPark;
  out["trueGroupID"] = trueGroupID;
  out["locked"] = locked();
}

}  // namespace game
