#include "game/puzzles/ordering/Item8.h"

#include <nlohmann/json.hpp>

#include "game/puzzles/ordering/Manger8.h"

namespace game {

void Item8::leave_place() {
  // Only a Manger8 builds an Item8 and sets its controller.
  if (DragPuzzle* m = manger.get()) static_cast<Manger8*>(m)->leave_slot(*this);
  nowOrder = 0;
}

void Item8::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["trueOrder"] = trueOrder;
  out["nowOrder"] = nowOrder;
  out["locked"] = locked();
}

}  // namespace game
