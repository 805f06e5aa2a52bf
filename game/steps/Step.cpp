/*
 * Summarises a step as JSON, telling whether level text exists, not its content.
 */
#include "game/steps/Step.h"

#include <nlohmann/json.hpp>

namespace game {

void Step::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["type"] = type;
  out["img_url"] = img_url;
  out["has_level"] = !json.empty();
}

}  // namespace game
