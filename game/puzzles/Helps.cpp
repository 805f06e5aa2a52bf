/*
 * Keeps one help per scene name; a second registration replaces the first.
 */
#include "game/puzzles/Helps.h"

#include <map>

#include "engine/core/Engine.h"

namespace game::helps {

namespace {
std::map<std::string, Help>& table() {
  static std::map<std::string, Help> t;
  return t;
}
}  // namespace

void register_help(const std::string& scene, Help help) { table()[scene] = std::move(help); }

void run(lumo::Engine& engine, Road road) {
  auto it = table().find(engine.active_scene());
  // An empty Help can be registered; calling it would throw, so it is skipped.
  if (it != table().end() && it->second) it->second(engine, road);
}

}  // namespace game::helps
