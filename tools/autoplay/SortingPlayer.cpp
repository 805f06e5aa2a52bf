#include "tools/autoplay/SortingPlayer.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/puzzles/sorting/Manger7.h"
#include "tools/autoplay/Driver.h"

using game::Item7;
using game::Manger7;

namespace autoplay {

namespace {

// An item glides 0.3 s to its place; a player lets it land before the next.
constexpr double kGlideSeconds = 0.4;

std::string item_name(const Item7& it) { return "the item " + it.node().name + " of group " + std::to_string(it.trueGroupID); }

}  // namespace

bool SortingPlayer::solve(Driver& d) {
  Manger7* m = nullptr;
  if (!d.wait_until([&] { return (m = d.engine().find_one<Manger7>()) && !m->items.empty() && !m->parks.empty(); }, 2,
                    "the sorting board was not built within 2 s") ||
      !d.wait(kGlideSeconds))
    return false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    m = d.engine().find_one<Manger7>();
    if (!m) return d.fail("the sorting board left the screen before the step was won");
    Item7* it = m->item(i);
    if (!it || it->nowPark == it->trueGroupID) continue;
    game::Park7* area = m->park(it->trueGroupID);
    if (!area) return d.fail("the board has no area " + std::to_string(it->trueGroupID) + " for " + item_name(*it));
    const std::string what = item_name(*it) + " onto area " + std::to_string(it->trueGroupID);
    if (!d.drag(it->node(), area->node(), what)) return false;
    if (step_won(d.engine())) return true;
    if (it->nowPark != it->trueGroupID)
      return d.fail("dragging " + what + " left it in area " + std::to_string(it->nowPark));
    if (!d.wait(kGlideSeconds)) return false;
  }
  return d.wait_until([&] { return step_won(d.engine()); }, 1, "every item lies in its group's area, but the win panel did not show");
}

}  // namespace autoplay
