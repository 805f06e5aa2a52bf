#include "game/puzzles/sorting/Item7.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/puzzles/drag/Glide.h"
#include "game/puzzles/sorting/Manger7.h"
#include "game/puzzles/Mark.h"

using namespace lumo;

namespace game {

namespace {
constexpr float kHomeSeconds = 0.3f;
}

void Item7::on_start() {
  if (Manger7* m = engine().find_one<Manger7>()) manger = m->ref<Manger7>();
  startPosition = node().world_position();
}

bool Item7::locked() const {
  const Node* mark = true_mark.get();
  return mark && mark->active_self();
}

void Item7::Down() {
  if (!manger)
    if (Manger7* m = engine().find_one<Manger7>()) manger = m->ref<Manger7>();
  if (Manger7* m = manger.get()) m->pick(*this);
}

void Item7::rest() {
  if (locked()) return;
  Manger7* m = manger.get();
  if (Node* home = m ? m->parent.get() : nullptr) move_under(node(), *home);
  nowPark = 0;
  mark::clear(node());  // home again: neither right nor wrong
  MoveOverSeconds(node(), startPosition, kHomeSeconds);
}

void Item7::MoveOverSeconds(Node& objectToMove, Vec2 end, float seconds) {
  Glide::MoveOverSeconds(objectToMove, end, seconds, Glide::Space::world);
}

void Item7::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["nowPark"] = nowPark;
  out["trueGroupID"] = trueGroupID;
  out["locked"] = locked();
}

}  // namespace game
