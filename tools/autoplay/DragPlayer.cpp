/*
 * Solves a drag board by comparing each item's current place with its true one and dragging those
 * that differ. The board type supplies only the wording, through words_ and item_name().
 */
#include "tools/autoplay/DragPlayer.h"

#include "engine/core/Engine.h"
#include "game/PuzzleType.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "tools/autoplay/Driver.h"

using game::DragItem;
using game::DragPuzzle;

namespace autoplay {

namespace {

// An item glides 0.3 s to its place; a player lets it land before the next.
constexpr double kGlideSeconds = 0.4;

}  // namespace

bool DragPlayer::solve(Driver& d) {
  const std::string board = words_.board;
  DragPuzzle* m = nullptr;
  auto find = [&] { return m = d.engine().find_one<DragPuzzle>(); };
  // Items alone are not enough: place 1 must exist too, or there would be nowhere to drop. The
  // extra wait lets the items settle before the first drag.
  if (!d.wait_until([&] { return find() && m->item_count() > 0 && m->place(1); }, 2,
                    board + " was not built within 2 s") ||
      !d.wait(kGlideSeconds))
    return false;
  for (size_t i = 0; i < m->item_count(); ++i) {
    if (!find()) return d.fail(board + " left the screen before the step was won");
    DragItem* it = m->drag_item(i);
    // An item already at home is left alone, so a partly sorted board costs only the missing
    // drags.
    if (!it || it->now_place() == it->true_place()) continue;
    const std::string target = std::string(words_.place) + " " + std::to_string(it->true_place());
    lumo::Node* place = m->place(it->true_place());
    if (!place) return d.fail(board + " has no " + target + " for " + item_name(*it));
    const std::string what = item_name(*it) + " " + words_.onto + " " + target;
    if (!d.drag(it->node(), *place, what)) return false;
    // Tested before the item is read again, because the winning drop may take the board away.
    if (step_won(d.engine())) return true;
    if (it->now_place() != it->true_place())
      return d.fail("dragging " + what + " left it in " + words_.place + " " + std::to_string(it->now_place()));
    if (!d.wait(kGlideSeconds)) return false;
  }
  return d.wait_until([&] { return step_won(d.engine()); }, 1, std::string(words_.full) + ", but the win panel did not show");
}

}  // namespace autoplay
