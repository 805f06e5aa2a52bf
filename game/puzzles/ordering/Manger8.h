#pragma once
// The ordering game's controller in "Game8": builds the numbered slots and
// the holders, shuffles the items into the holders, takes each item the
// player drops into a free slot (the lowest-numbered free one it touches;
// a full slot passes the drop on), and judges the column once every item
// lies in a slot: solved when each lies in the slot of its true position.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/widgets/BoxCollider.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/ordering/Item8.h"
#include "game/puzzles/ordering/park_item8.h"
#include "game/puzzles/ordering/web_item8.h"

namespace game {

class Manger8 : public DragPuzzle {
 public:
  // Left by the launcher before "Game8" loads; kept until the next ordering step.
  static inline web_item8 web_Item;
  static inline int img_url = 0;

  // Set in the scene.
  lumo::Ref<lumo::Node> panel_park;   // the slots are made under it
  lumo::Ref<lumo::Node> panel_items;  // the holders are made under it; its parent holds the held item
  lumo::Template item_prefap_p, park_item_prefap, item_prefap;

  std::vector<lumo::Ref<Item8>> items;               // by true position - 1

  void checkWon() override;
  // The item no longer lies in any slot.
  void leave_slot(Item8& item);

  Item8* item(size_t i) const { return i < items.size() ? items[i].get() : nullptr; }
  park_item8* slot(int number) const;
  size_t item_count() const override { return items.size(); }
  DragItem* drag_item(size_t i) const override { return item(i); }

  const char* kind() const override { return "Manger8"; }

 protected:
  void drop(lumo::Node& held) override;
  void lift(DragItem& item) override;
  void settle(DragItem& item, int number) override;
  lumo::Result<void> level_problem() const override { return ordering::level_problem(web_Item); }
  void dress() override { DragPuzzle::dress(web_Item.qus, web_Item.hint); }
  void build() override;
};

}  // namespace game
