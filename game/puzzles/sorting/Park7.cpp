/*
 * Lays out one area's places and seats items in them. A place is taken when it has a child, so no
 * separate count is kept; arrange() decides which places are active, and free_place() offers only
 * those to setItem().
 */
#include "game/puzzles/sorting/Park7.h"

#include "engine/core/Node.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/drag/Glide.h"
#include "game/shell/SoundsManger.h"

using namespace lumo;

namespace game {

namespace {
constexpr float kPlaceSeconds = 0.3f;
// Places are one item apart, with a little air: items are 84 x 64.
constexpr float kColumnStep = 92;
constexpr float kRowStep = 68;
constexpr float kFirstRow = 84;  // under the area's number
}  // namespace

void Park7::arrange(float width, int count) {
  node().rect.size.x = width;
  Node* holder = places.get();
  if (!holder) return;
  // Two areas give a width of 200, which is at least 184, so two columns stand at x 46 and -46;
  // the place at index 2 then gets row 1 and y 84 - 68 = 16. Three areas give 133 and one column
  // at x 0.
  const int columns = width >= 2 * kColumnStep ? 2 : 1;
  for (size_t i = 0; i < holder->child_count(); ++i) {
    Node& place = *holder->child(i);
    const int at = int(i);
    place.set_active(at < count);
    const int col = at % columns, row = at / columns;
    const float x = columns == 1 ? 0 : (col == 0 ? kColumnStep / 2 : -kColumnStep / 2);  // the first on the right
    place.rect.pos = {x, kFirstRow - row * kRowStep};
  }
}

Node* Park7::free_place() const {
  Node* holder = places.get();
  if (!holder) return nullptr;
  for (size_t i = 0; i < holder->child_count(); ++i) {
    Node* place = holder->child(i);
    if (place->active_self() && place->child_count() == 0) return place;
  }
  return nullptr;
}

void Park7::setItem(Node& item) {
  Node* place = free_place();
  if (!place) return;
  // The target is a world position, so it stays valid when the next line changes the item's
  // parent.
  MoveOverSeconds(item, place->world_position(), kPlaceSeconds);
  move_under(item, *place);
  play_cue(&SoundsManger::clickSquare);
}

void Park7::MoveOverSeconds(Node& objectToMove, Vec2 end, float seconds) {
  Glide::MoveOverSeconds(objectToMove, end, seconds, Glide::Space::world);
}

}  // namespace game
