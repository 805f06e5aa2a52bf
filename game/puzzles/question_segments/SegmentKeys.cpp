/*
 * Turns key presses into calls on Manger6. The handlers share one cursor, and each move lists the
 * takeable segments afresh, since the board changes between presses. Enter and the cursor query
 * check again that the segment is still on the board.
 */
#include "game/puzzles/question_segments/SegmentKeys.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/shell/KeyboardPlay.h"

using namespace lumo;

namespace game {

namespace {

// The segments the player can take, in the order the board reads.
std::vector<Btn6*> on_board(const Manger6& m) {
  std::vector<Btn6*> out;
  for (const Ref<Btn6>& r : m.btns)
    if (Btn6* b = r.get(); b && b->on_board() && b->node().active_in_tree()) out.push_back(b);
  in_reading_order(out, [](const Btn6* b) -> const Node& { return b->node(); });
  return out;
}

}  // namespace

// The handlers keep `m` by reference, so it must live as long as the KeyboardPlay added to `root`.
void add_segment_keys(Node& root, Manger6& m) {
  // Held by shared pointer because the handlers run long after this function has returned.
  auto cursor = std::make_shared<Ref<Btn6>>();
  KeyboardPlay& keys = root.add<KeyboardPlay>();
  keys.on_move = [&m, cursor](int step) {
    if (!m.takes_input()) return;
    const std::vector<Btn6*> segs = on_board(m);
    if (segs.empty()) return;
    const int i = next_index(index_of(segs, cursor->get()), step, int(segs.size()));
    *cursor = segs[size_t(i)]->ref<Btn6>();
  };
  keys.on_enter = [&m, cursor] {
    Btn6* b = cursor->get();
    if (m.takes_input() && b && b->on_board()) b->click();
  };
  keys.on_erase = [&m] {
    // Erasing depends on the clear button being active in the tree, not on takes_input as the
    // other keys do.
    if (Node* clear = m.btn_remove.get(); clear && clear->active_in_tree()) m.removeSelect();
  };
  keys.cursor = [&m, cursor]() -> Node* {
    Btn6* b = cursor->get();
    return m.takes_input() && b && b->on_board() ? &b->node() : nullptr;
  };
}

}  // namespace game
