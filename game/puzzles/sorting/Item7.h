#pragma once
// One item of the sorting board: a drag item with the group it belongs to
// and the area it lies in. Home is where it started in the tray.
#include "game/puzzles/drag/DragItem.h"

namespace game {

class Item7 : public DragItem {
 public:
  Item7() : DragItem(Home::start_position) {}

  int nowPark = 0;      // the area it lies in; 0 for none
  int trueGroupID = 0;  // its group, from 1

  int true_place() const override { return trueGroupID; }
  int now_place() const override { return nowPark; }
  const char* kind() const override { return "Item7"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void leave_place() override { nowPark = 0; }
};

}  // namespace game
