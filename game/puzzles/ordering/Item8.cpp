#include "game/puzzles/ordering/Item8.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/drag/Glide.h"
#include "game/puzzles/ordering/Manger8.h"
#include "game/puzzles/Mark.h"

using namespace lumo;

namespace game {

namespace {
constexpr float kHomeSeconds = 0.3f;
}

void Item8::on_start() {
  if (Manger8* m = engine().find_one<Manger8>()) manger = m->ref<Manger8>();
  if (Node* holder = node().parent()) startParent = holder->ref();
  if (ArabicText* t = arabicText.get()) t->set_enabled(Manger8::web_Item.mode != ordering::kPictureMode);
}

bool Item8::locked() const {
  const Node* mark = true_mark.get();
  return mark && mark->active_self();
}

void Item8::Down() {
  if (!manger)
    if (Manger8* m = engine().find_one<Manger8>()) manger = m->ref<Manger8>();
  if (Manger8* m = manger.get()) m->pick(*this);
}

void Item8::rest() {
  if (locked()) return;
  if (Manger8* m = manger.get()) m->leave_slot(*this);
  if (Node* holder = startParent.get()) move_under(node(), *holder);
  nowOrder = 0;
  mark::clear(node());  // home again: neither right nor wrong
  MoveOverSeconds(node(), {0, 0}, kHomeSeconds);
}

void Item8::MoveOverSeconds(Node& objectToMove, Vec2 end, float seconds) {
  Glide::MoveOverSeconds(objectToMove, end, seconds, Glide::Space::offset);
}

void Item8::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["trueOrder"] = trueOrder;
  out["nowOrder"] = nowOrder;
  out["locked"] = locked();
}

}  // namespace game
