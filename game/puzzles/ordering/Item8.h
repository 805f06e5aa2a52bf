#pragma once
// One item of the ordering board: a drag item with its true position and the
// slot it lies in. Home is the holder it was made in.
#include "game/puzzles/drag/DragItem.h"

namespace game {

class Item8 : public DragItem {
 public:
  Item8() : DragItem(Home::start_parent) {}

  int trueOrder = 0;  // its true position, from 1
  int nowOrder = 0;   // the slot it lies in; 0 for none

  int true_place() const override { return trueOrder; }
  int now_place() const override { return nowOrder; }
  const char* kind() const override { return "Item8"; }
  void describe(nlohmann::json& out) const override;

 protected:
  // The slot it lay in is free again.
  void leave_place() override;
};

}  // namespace game
