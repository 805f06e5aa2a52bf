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
  std::vector<lumo::Ref<lumo::BoxCollider>> parks;   // the slots' colliders, by slot number - 1

  void pick(Item8& item);
  void checkWon();
  void btn_err_rest();
  // The item no longer lies in any slot.
  void leave_slot(Item8& item);

  Item8* item(size_t i) const { return i < items.size() ? items[i].get() : nullptr; }
  park_item8* slot(int number) const;

  const char* kind() const override { return "Manger8"; }

 protected:
  int type() const override { return 8; }
  void drop(lumo::Node& held) override;
  void place_one() override;
  std::vector<lumo::Node*> item_nodes() const override;
  const std::vector<lumo::Ref<lumo::BoxCollider>>& targets() const override { return parks; }
  void pick_node(lumo::Node& item) override;
  void rest_node(lumo::Node& item) override;
  const char* game_name() const override { return "ordering"; }
  std::string level_problem() const override { return ordering::level_problem(web_Item); }
  void dress() override { DragPuzzle::dress(web_Item.qus, web_Item.hint); }
  void build() override;
};

}  // namespace game
