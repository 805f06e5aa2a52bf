/*
 * Builds the card of a drag board and sends the item home again. on_start records the home
 * position and holder, so it must have run before rest() is of use. A press goes straight to the
 * controller. home_ chooses both the parent that rest() moves the card under and the space in
 * which the glide's end point is read, so these two choices must change together.
 */
#include "game/puzzles/drag/DragItem.h"

#include "engine/core/Engine.h"
#include "engine/widgets/BoxCollider.h"
#include "engine/widgets/Image.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/drag/Glide.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"
#include "game/puzzles/Mark.h"

using namespace lumo;

namespace game {

namespace {
constexpr float kHomeSeconds = 0.3f;
}

void DragItem::on_start() {
  startPosition = node().world_position();
  if (Node* holder = node().parent()) startParent = holder->ref();
}

// The lock has no flag of its own: it is the mark's active state, and an item without a mark
// counts as unlocked.
bool DragItem::locked() const {
  const Node* mark = true_mark.get();
  return mark && mark->active_self();
}

void DragItem::Down() {
  if (DragPuzzle* m = manger.get()) m->pick(*this);
}

void DragItem::rest() {
  if (locked()) return;
  leave_place();
  mark::clear(node());  // home again: neither right nor wrong
  // The card changes parent before it glides, because {0, 0} in the other branch is an offset
  // within the new holder. Without a controller or tray, the card keeps its parent and still
  // glides to startPosition.
  if (home_ == Home::start_position) {
    DragPuzzle* m = manger.get();
    if (Node* tray = m ? m->tray() : nullptr) move_under(node(), *tray);
    MoveOverSeconds(node(), startPosition, kHomeSeconds);
  } else {
    if (Node* holder = startParent.get()) move_under(node(), *holder);
    MoveOverSeconds(node(), {0, 0}, kHomeSeconds);
  }
}

void DragItem::MoveOverSeconds(Node& objectToMove, Vec2 end, float seconds) {
  Glide::MoveOverSeconds(objectToMove, end, seconds,
                         home_ == Home::start_position ? Glide::Space::world : Glide::Space::offset);
}

DragItemParts drag_item(Node& parent, Vec2 size, float font_size) {
  Node& n = parent.add_child("item");
  n.rect.size = size;
  Image& card = n.add<Image>();
  card.color = Color::white();
  card.corner_radius = 14;
  card.shadow = 4;
  card.outline = theme::item_outline;
  card.outline_width = 1.5f;
  n.add<BoxCollider>();  // the card's own rectangle
  n.add<Glide>();

  RawImage& picture = n.add_child("img").add<RawImage>();
  picture.node().rect.fill(3);
  picture.corner_radius = 11;
  // Presses must reach the card beneath, not stop at the picture.
  picture.catch_pointer = false;

  ArabicText& text = n.add_child("text").add<ArabicText>();
  text.node().rect.fill(5);
  text.font_size = font_size;
  text.bold = true;
  text.color = theme::ink;

  Image& mark = ui::panel(n, "true_mark", {size.x / 2 - 8, size.y / 2 - 8}, {24, 24}, theme::good);
  mark.sprite = Sprite::circle;
  mark.outline = Color::white();
  mark.outline_width = 2;
  mark.catch_pointer = false;
  ui::label(mark.node(), "tick", "✓", {0, 1}, {22, 22}, 14, Color::white()).bold = true;
  mark.node().set_active(false);
  return {n, picture.ref<RawImage>(), text.ref<ArabicText>(), mark.node().ref()};
}

}  // namespace game
