/*
 * Builds a column of numbered slots beside a column of shuffled items, takes drops into free slots
 * and judges the order once no item is left outside. Where an item lies is recorded on both sides,
 * in the slot and in the item's nowOrder: settle writes both and lift clears both. A drop either
 * settles the item and calls checkWon, or sends it to rest.
 */
#include "game/puzzles/ordering/Manger8.h"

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

// The column of slots is 600 units tall, shared evenly (in whole units).
constexpr int kColumnHeight = 600;
constexpr float kSlotWidth = 190;
// A text item leaves room for the slot's number on its right.
constexpr float kTextWidth = 124;
constexpr float kItemInset = 16;
// No taller than a picture card: a card much shorter than its slot drops
// where the finger is, not in the free slot above or below it.
constexpr float kTextHeight = 72;

}  // namespace

park_item8* Manger8::slot(int number) const {
  const Node* s = place(number);
  return s ? s->get<park_item8>() : nullptr;
}

void Manger8::build() {
  Node* slots = panel_park.get();
  Node* holders = panel_items.get();
  if (!slots || !holders || !item_prefap_p || !park_item_prefap || !item_prefap) {
    log_error("ordering: the scene has no board to build into");
    return;
  }
  const web_item8& w = web_Item;
  const int n = w.items;
  // Integer division, so n must be at least 1. Seven items get 85 units each and fill 595 of the
  // 600.
  const float pitch = float(kColumnHeight / n);
  for (int a = 1; a <= n; ++a) {
    Node& holder = engine().instantiate(item_prefap_p, *holders);
    holder.name = "holder" + std::to_string(a);
    holder.rect.size = {kSlotWidth, pitch};
    Node& s = engine().instantiate(park_item_prefap, *slots);
    s.name = "slot" + std::to_string(a);
    s.rect.size = {kSlotWidth, pitch};
    park_item8* p = s.get<park_item8>();
    BoxCollider* c = p ? p->collider.get() : nullptr;
    if (!p || !c) continue;
    if (Text* t = p->text_num_park.get()) t->text = std::to_string(a);
    c->size = {kSlotWidth, pitch};
    // Kept in slot order, because drop takes parks[i] to be the collider of slot i + 1.
    parks.push_back(c->ref<BoxCollider>());
  }

  // Only the holders are shuffled: with an order of 2, 0, 1 the first item waits in the third
  // holder, while items itself stays in true order.
  const std::vector<size_t> order = shuffled(size_t(n));
  // Filled with empty references first, so an item that could not be made leaves a gap instead of
  // moving the later ones down.
  items.assign(size_t(n), Ref<Item8>());
  for (int j = 0; j < n; ++j) {
    Node* holder = holders->child(order[size_t(j)]);
    if (!holder) continue;
    Node& node = engine().instantiate(item_prefap, *holder);
    node.name = "item" + std::to_string(j + 1);
    Item8* it = node.get<Item8>();
    if (!it) continue;
    it->manger = ref<DragPuzzle>();
    if (w.mode == ordering::kPictureMode) {
      if (ArabicText* t = it->arabicText.get()) t->set_enabled(false);
      if (RawImage* img = it->rawImage.get()) {
        // Pictures are numbered by true position, from 1, so the file number already carries the
        // solution.
        img->texture = engine().resources().texture(ordering::picture_path(img_url, j + 1));
        // The picture at its own size, on a card just around it; a picture
        // that could not be read leaves the card as the template made it.
        if (!img->texture.empty())
          node.rect.size = {float(img->texture.width) + 6, float(img->texture.height) + 6};
      }
    } else {
      if (ArabicText* t = it->arabicText.get()) t->text = w.texts[size_t(j)];
      if (RawImage* img = it->rawImage.get()) img->set_enabled(false);
      // With six items the pitch is 100, and 84 is cut to 72; with eight it is 75, and the card is
      // 59 tall.
      node.rect.size = {kTextWidth, std::min(pitch - kItemInset, kTextHeight)};
    }
    it->trueOrder = j + 1;
    items[size_t(j)] = it->ref<Item8>();
  }
}

// Searches by occupant instead of relying on nowOrder; an item that lies in no slot changes
// nothing.
void Manger8::leave_slot(Item8& item) {
  for (const auto& c : parks)
    if (park_item8* s = c ? c->node().get<park_item8>() : nullptr; s && s->occupant.get() == &item.node())
      s->occupant.reset();
}

// The held item hangs under the parent of the holders' column while it moves. Its old slot is
// emptied right away, so that it can be dropped back there.
void Manger8::lift(DragItem& item) {
  Node* holders = panel_items.get();
  if (Node* top = holders ? holders->parent() : nullptr) move_under(item.node(), *top);
  leave_slot(static_cast<Item8&>(item));
  static_cast<Item8&>(item).nowOrder = 0;
}

void Manger8::settle(DragItem& item, int number) {
  if (park_item8* s = slot(number)) s->setItem(item.node());
  static_cast<Item8&>(item).nowOrder = number;
}

void Manger8::drop(Node& held) {
  nowItem.reset();
  Item8* item = held.get<Item8>();
  if (!item) return;
  // The search counts from 0 and slots from 1, hence the + 1 here and in the call to settle.
  const int at = first_touching(held.get<BoxCollider>(), parks, [this](int i) {
    const park_item8* s = slot(i + 1);
    return s && s->free();
  });
  if (at < 0) {
    play_cue(&SoundsManger::run_old_effect);
    item->rest();
    return;
  }
  settle(*item, at + 1);
  checkWon();
}

void Manger8::checkWon() {
  if (finished()) return;
  // A missing item also stops the judging, so the loop below can use each reference untested.
  for (const auto& r : items)
    if (const Item8* it = r.get(); !it || it->nowOrder == 0) return;
  bool right = true;
  // Runs through all items even after a wrong one, so that each gets its mark: with 2 and 3
  // swapped among three, one is marked right and two wrong.
  for (const auto& r : items) {
    mark::show(r->node(), r->nowOrder == r->trueOrder ? mark::Kind::right : mark::Kind::wrong);
    right = right && r->nowOrder == r->trueOrder;
  }
  if (!right) {
    show_error();
    return;
  }
  win();
  play_cue(&SoundsManger::run_true_effect);
}

}  // namespace game
