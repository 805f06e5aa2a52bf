/*
 * Builds the sorting board from the static level record and runs the loop of dropping and judging.
 * build() makes the areas first, then the items, and hands out the start positions in shuffled
 * order. From then on a drop goes through settle(), which seats the item and records its area
 * number, and checkWon() reads those numbers back. Area numbers run from 1, and 0 marks an item
 * that lies in none.
 */
#include "game/puzzles/sorting/Manger7.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SoundsManger.h"
#include "game/puzzles/Mark.h"

using namespace lumo;

namespace game {

namespace {

// The row of areas is 400 units wide, shared evenly (in whole units).
constexpr int kRowWidth = 400;

}  // namespace

Park7* Manger7::park(int number) const {
  const Node* area = place(number);
  return area ? area->get<Park7>() : nullptr;
}

void Manger7::build() {
  Node* areas = Panel_parks.get();
  Node* home = parent.get();
  Node* starts = Panel_items.get();
  if (!areas || !home || !starts || !Park7PreFab || !Item7PreFab) {
    log_error("sorting: the scene has no board to build into");
    return;
  }
  const web_item7& w = web_Item7;
  const int n = int(w.parks.size());
  // Integer division drops the remainder: three areas get 133 units each, 399 in all. n must not
  // be 0 here; level_problem() refuses such a level.
  const float width = float(kRowWidth / n);
  const int places = sorting::places_per_area(n);
  for (int k = 1; k <= n; ++k) {
    Node& area = engine().instantiate(Park7PreFab, *areas);
    area.name = "park" + std::to_string(k);
    Park7* p = area.get<Park7>();
    BoxCollider* c = p ? p->collider.get() : nullptr;
    if (!p || !c) continue;
    c->size.x = width;
    p->arrange(width, places);
    if (Text* t = p->text_park_num.get()) t->text = std::to_string(k);
    parks.push_back(c->ref<BoxCollider>());
  }

  const int total = sorting::item_count(w);
  std::vector<Ref<Item7>> built;
  built.reserve(size_t(total));
  for (int k = 1; k <= n; ++k)
    for (int b = 1; b <= w.parks[size_t(k - 1)]; ++b) {
      Node& node = engine().instantiate(Item7PreFab, *home);
      node.name = "item" + std::to_string(k) + "_" + std::to_string(b);  // group k, item b
      Item7* it = node.get<Item7>();
      if (!it) continue;
      it->manger = ref<DragPuzzle>();
      if (w.mode == sorting::kPictureMode) {
        if (RawImage* img = it->rawImage.get()) {
          img->texture = engine().resources().texture(sorting::picture_path(img_url, k, b));
          img->set_enabled(true);
        }
        if (ArabicText* t = it->arabicText.get()) t->set_enabled(false);
      } else {
        if (ArabicText* t = it->arabicText.get()) t->text = k == 1 ? w.texts1[size_t(b - 1)] : w.texts2[size_t(b - 1)];
        if (RawImage* img = it->rawImage.get()) img->set_enabled(false);
      }
      it->trueGroupID = k;
      built.push_back(it->ref<Item7>());
    }

  // A fresh order every time the board is built.
  items.clear();
  // Group and content were fixed above by k and b, so the shuffle changes only which start
  // position an item gets.
  for (size_t i : shuffled(built.size())) items.push_back(built[i]);

  for (size_t i = 0; i < items.size(); ++i) {
    Item7* it = items[i].get();
    Node* start = starts->child(i);
    if (!it || !start) continue;
    it->node().set_world_position(start->world_position());
    start->destroy();
  }
  starts->destroy();
}

// Moving the item out from under its place is what frees that place for free_place().
void Manger7::lift(DragItem& item) {
  if (Node* home = parent.get()) move_under(item.node(), *home);
}

void Manger7::settle(DragItem& item, int number) {
  if (Park7* p = park(number)) p->setItem(item.node());
  static_cast<Item7&>(item).nowPark = number;
}

void Manger7::drop(Node& held) {
  nowItem.reset();
  Item7* item = held.get<Item7>();
  if (!item) return;
  // build() pushes the areas in number order, so index 2 stands for area 3; a negative result
  // means that no area was touched.
  const int at = first_touching(held.get<BoxCollider>(), parks, [](int) { return true; });
  if (at < 0) {
    play_cue(&SoundsManger::run_old_effect);
    item->rest();
    return;
  }
  settle(*item, at + 1);
  checkWon();
}

// One item without an area ends the check before any mark is shown, so marks appear only for a
// fully placed board.
void Manger7::checkWon() {
  if (finished()) return;
  std::vector<sorting::Placed> board;
  for (const auto& r : items) {
    const Item7* it = r.get();
    if (!it || it->nowPark == 0) return;  // judged once every item lies in an area
    board.push_back({it->nowPark, it->trueGroupID});
  }
  // Every item tells whether it stands right.
  const std::vector<bool> right = sorting::stands_right(board);
  // board took one entry per item with none skipped, so index i means the same item in items and
  // in right.
  for (size_t i = 0; i < items.size(); ++i)
    mark::show(items[i]->node(), right[i] ? mark::Kind::right : mark::Kind::wrong);
  if (sorting::is_sorted(board)) {
    win();
    play_cue(&SoundsManger::run_true_effect);
    return;
  }
  show_error();
}

}  // namespace game
