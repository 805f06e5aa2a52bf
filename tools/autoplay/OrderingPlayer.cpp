#include "tools/autoplay/OrderingPlayer.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/puzzles/ordering/Manger8.h"
#include "tools/autoplay/Driver.h"

using game::Item8;
using game::Manger8;

namespace autoplay {

namespace {

constexpr double kGlideSeconds = 0.4;

std::string item_name(const Item8& it) { return "the item of position " + std::to_string(it.trueOrder); }

}  // namespace

bool OrderingPlayer::solve(Driver& d) {
  Manger8* m = nullptr;
  if (!d.wait_until([&] { return (m = d.engine().find_one<Manger8>()) && !m->items.empty() && !m->parks.empty(); }, 2,
                    "the ordering board was not built within 2 s") ||
      !d.wait(kGlideSeconds))
    return false;
  for (size_t j = 0; j < m->items.size(); ++j) {
    m = d.engine().find_one<Manger8>();
    if (!m) return d.fail("the ordering board left the screen before the step was won");
    Item8* it = m->item(j);
    if (!it || it->nowOrder == it->trueOrder) continue;
    game::park_item8* slot = m->slot(it->trueOrder);
    if (!slot) return d.fail("the column has no slot " + std::to_string(it->trueOrder) + " for " + item_name(*it));
    const std::string what = item_name(*it) + " into slot " + std::to_string(it->trueOrder);
    if (!d.drag(it->node(), slot->node(), what)) return false;
    if (step_won(d.engine())) return true;
    if (it->nowOrder != it->trueOrder) return d.fail("dragging " + what + " left it in slot " + std::to_string(it->nowOrder));
    if (!d.wait(kGlideSeconds)) return false;
  }
  return d.wait_until([&] { return step_won(d.engine()); }, 1, "every item lies in its true slot, but the win panel did not show");
}

}  // namespace autoplay
