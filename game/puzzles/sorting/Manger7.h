#pragma once
// The sorting game's controller in "Game7": builds the numbered group areas
// and the items from the level the launcher left in `web_Item7`, shuffles
// the items into the tray, takes each item the player drops onto an area
// (the lowest-numbered one it touches), and judges the board once every item
// lies in an area: sorted when every area holds one group only and no group
// is spread over two areas, whichever area each group went to.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/widgets/BoxCollider.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/sorting/Item7.h"
#include "game/puzzles/sorting/Park7.h"
#include "game/puzzles/sorting/web_item7.h"

namespace game {

class Manger7 : public DragPuzzle {
 public:
  // Left by the launcher before "Game7" loads; kept until the next sorting step.
  static inline web_item7 web_Item7;
  static inline int img_url = 0;

  // Set in the scene.
  lumo::Ref<lumo::Node> parent;  // holds every item that lies in no area
  lumo::Template Park7PreFab;
  lumo::Ref<lumo::Node> Panel_parks;
  lumo::Ref<lumo::Node> Panel_items;  // one child per start position, in order
  lumo::Template Item7PreFab;

  std::vector<lumo::Ref<Item7>> items;              // every item, in shuffled order

  void checkWon() override;

  Item7* item(size_t i) const { return i < items.size() ? items[i].get() : nullptr; }
  Park7* park(int number) const;
  size_t item_count() const override { return items.size(); }
  DragItem* drag_item(size_t i) const override { return item(i); }
  lumo::Node* tray() const override { return parent.get(); }

  const char* kind() const override { return "Manger7"; }

 protected:
  void drop(lumo::Node& held) override;
  void lift(DragItem& item) override;
  void settle(DragItem& item, int number) override;
  lumo::Result<void> level_problem() const override { return sorting::level_problem(web_Item7); }
  void dress() override { DragPuzzle::dress(web_Item7.qus, web_Item7.hint); }
  void build() override;
};

}  // namespace game
