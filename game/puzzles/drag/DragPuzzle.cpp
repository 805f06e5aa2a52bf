/*
 * Runs the life shared by drag boards: on_start() checks and builds the level, then the pointer or
 * the keys pick an item up, carry it and let it go. Both inputs meet in pick(), which leaves the
 * held node in nowItem through hold(), and again in the controller's drop(). keys_hold_ tells who
 * is carrying, so on_update() does not pull a key-held item to the pointer. win() sets finished_,
 * which the pick-up, key and help paths test before acting. Without a base controller on_start()
 * stops before anything is built.
 */
#include "game/puzzles/drag/DragPuzzle.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/app/Random.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/store/Store.h"
#include "engine/app/Log.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "game/PuzzleType.h"
#include "game/puzzles/drag/Glide.h"
#include "game/shell/AdsManger.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/KeyboardPlay.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"

using namespace lumo;

namespace game {

namespace {
constexpr const char* kHintKey = "hint";
// A held item stands a little larger, as if lifted off the board.
constexpr float kLifted = 1.08f;
}  // namespace

void set_shown(const Ref<Node>& node, bool on) {
  if (Node* n = node.get()) n->set_active(on);
}

bool pictures_present(Engine& engine, const char* type_name, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (has_picture(engine, path)) continue;
    log_error("step " + std::to_string(playing_step()) + ": " + type_name +
              " level refused: the picture " + path + " is missing");
    return false;
  }
  return true;
}

bool has_picture(Engine& engine, const std::string& path) {
  const std::filesystem::path file = engine.resources().file(path, ".png");
  // With an error code passed in, a file system error makes exists() return false instead of
  // throwing.
  std::error_code ec;
  return !file.empty() && std::filesystem::exists(file, ec);
}

void move_under(Node& node, Node& parent) {
  // Read before the node changes parent, because its offset is relative to the parent and would
  // mean another spot under a new one.
  const Vec2 at = node.world_position();
  if (node.parent() == &parent)
    node.set_sibling_index(parent.child_count());
  else
    node.set_parent(parent);
  node.set_world_position(at);
}

bool shown(const Ref<Node>& node) {
  const Node* n = node.get();
  return n && n->active_self();
}

void DragPuzzle::dress(const std::string& qus, const std::string& hint) {
  if (Manger_base* base = Manger_base::instance) {
    if (Image* p = Top_panel.get()) p->color = base->top_panel;
    if (Image* p = panel_help.get()) p->color = base->help_panel;
    if (ArabicText* t = text_qus.get()) t->color = base->text_qus_color;
  }
  if (ArabicText* t = text_hint.get()) t->text = hint;
  if (ArabicText* t = text_qus.get()) t->text = qus;
}

const char* DragPuzzle::type_name() {
  const PuzzleType* type = playing_type(engine());
  return type ? type->name : "drag puzzle";
}

void DragPuzzle::on_start() {
  Manger_base* base = Manger_base::instance;
  if (!base) {
    log_error(std::string(type_name()) + ": no base controller; the scene is built without the shell");
    return;
  }
  dress();
  // The launcher refuses levels that break the board, but a record can reach
  // here by other roads (a test, a replayed step after a bad edit).
  const lumo::Result<void> playable = level_problem();
  if (!playable) {
    // The texts are already dressed here, but build() has not run, so a refused level shows its
    // question without a board.
    log_error(std::string(type_name()) + ": the level cannot be played: " + playable.error);
    return;
  }
  build();
  if (Canvas* canvas = base->canvas.get())
    if (Camera* camera = engine().main_camera()) canvas->camera = camera->ref<Camera>();
  restoreStepData();
  learn();
}

void DragPuzzle::show_error() {
  set_shown(btn_err, true);
  if (Node* b = btn_err.get())
    if (Animation* a = b->get<Animation>()) a->play("pop");
  play_cue(&SoundsManger::run_false_effect);
}

void DragPuzzle::learn() {
  if (!learning()) return;
  if (LearnManger* overlay = engine().find_one<LearnManger>()) overlay->learn();
}

void DragPuzzle::hold(Node& item) {
  // A glide still bringing the item home would pull it out of the finger.
  Glide::stop(item);
  item.scale = kLifted;
  nowItem = item.ref();
  // Found once per pick-up: learn() runs on every frame of the drag.
  learn_overlay_.reset();
  if (learning())
    if (LearnManger* overlay = engine().find_one<LearnManger>()) learn_overlay_ = overlay->ref<LearnManger>();
}

void DragPuzzle::on_update() {
  Node* held = nowItem.get();
  if (!held) return;
  // Lets go without calling drop(), so a finished board is not judged again.
  if (finished_) {
    held->scale = 1;
    nowItem.reset();
    return;
  }
  if (keys_hold_) return;  // carried by the keys, not the pointer
  Input& in = engine().input();
  const Vec2 at = engine().screen_to_world(held->root(), in.position());
  // Moved before the release is tested, so drop() finds the item where the finger let go, not
  // where it was a frame earlier.
  held->set_world_position(at);
  if (LearnManger* overlay = learn_overlay_.get()) overlay->learn();
  if (in.released()) {
    held->scale = 1;
    // nowItem is still set during this call; drop() has to clear it, or the next frame would go on
    // carrying the item.
    drop(*held);
  }
}

namespace {

// The places a drag board has, numbered from 1.
int place_count(const DragPuzzle& board) {
  // Relies on place() giving null past the end. It also stops at an empty reference: three parks
  // with the second one empty count as 1.
  int n = 0;
  while (board.place(n + 1)) ++n;
  return n;
}

}  // namespace

void DragPuzzle::key_move(int step) {
  if (finished_) return;
  if (keys_hold_ && nowItem) {
    // A held item is carried over the targets, in their order.
    const int n = place_count(*this);
    if (n == 0) return;
    key_target_ = next_index(key_target_, step, n);
    // key_target_ counts from 0 and place() from 1: a key_target_ of 2 asks for place 3, which is
    // parks[2].
    if (const Node* p = place(key_target_ + 1)) nowItem->set_world_position(p->world_position());
    return;
  }
  // Rebuilt on every press because locked items leave the list and shift its indices. For the same
  // reason the cursor is remembered as a node, not as an index.
  std::vector<Node*> nodes;
  for (size_t i = 0; i < item_count(); ++i)
    if (DragItem* it = drag_item(i); it && !it->locked()) nodes.push_back(&it->node());
  in_reading_order(nodes, [](const Node* n) -> const Node& { return *n; });
  if (nodes.empty()) return;
  const int i = next_index(index_of(nodes, static_cast<Node*>(key_item_.get())), step, int(nodes.size()));
  key_item_ = nodes[size_t(i)]->ref();
}

void DragPuzzle::key_space() {
  if (finished_) return;
  if (keys_hold_ && nowItem) {
    // Until an arrow has carried the item to a target, key_target_ is -1 and Space leaves the item
    // held.
    if (key_target_ >= 0) key_target(key_target_ + 1);
    return;
  }
  if (nowItem) return;  // the finger holds one
  Node* item = key_item_.get();
  if (!item) {
    key_move(+1);
    item = key_item_.get();
  }
  if (!item) return;
  if (DragItem* it = item->get<DragItem>()) pick(*it);
  // pick() can refuse, for a locked item for instance, so the keys take over only when nowItem
  // shows that this item was really picked up.
  if (nowItem.get() == item) {
    keys_hold_ = true;
    key_target_ = -1;
  }
}

void DragPuzzle::key_target(int number) {
  // The range is checked before anything else, so a digit with no matching place does not pick up
  // an item either.
  if (finished_ || number < 1 || number > place_count(*this)) return;
  if (!keys_hold_ || !nowItem) {
    key_space();  // a digit with nothing held picks up the item under the cursor first
    if (!keys_hold_ || !nowItem) return;
  }
  Node* held = nowItem.get();
  if (const Node* p = place(number)) held->set_world_position(p->world_position());
  held->scale = 1;
  // Cleared while nowItem is still set, so drop() starts from the same state as after a pointer
  // release.
  keys_hold_ = false;
  key_target_ = -1;
  drop(*held);
}

bool DragPuzzle::key_put_back() {
  Node* held = nowItem.get();
  // An item held by the pointer gives false too and stays in the finger.
  if (!keys_hold_ || !held) return false;
  held->scale = 1;
  keys_hold_ = false;
  key_target_ = -1;
  nowItem.reset();
  if (DragItem* it = held->get<DragItem>()) it->rest();
  return true;
}

Node* DragPuzzle::key_cursor() const {
  // The held item itself is returned; key_move() has set it on its target, so the focus shows
  // there as well.
  if (keys_hold_ && nowItem) return nowItem.get();
  Node* item = key_item_.get();
  return item && item->active_in_tree() ? item : nullptr;
}

void DragPuzzle::win() {
  // Set before won() is called, so anything that call leads to already finds the board closed.
  finished_ = true;
  nowItem.reset();
  set_shown(btn_err, false);
  if (Manger_base::instance) Manger_base::instance->won();
}

std::vector<size_t> DragPuzzle::shuffled(size_t n) {
  std::vector<std::pair<int, size_t>> keyed;
  for (size_t i = 0; i < n; ++i) keyed.emplace_back(engine().random().range(0, std::numeric_limits<int>::max()), i);
  // Only the keys are compared. With n = 3 and keys 70, 10, 40 the sorted indices are 1, 2, 0, and
  // that is the order returned.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<size_t> order;
  for (const auto& [key, i] : keyed) order.push_back(i);
  return order;
}

void DragPuzzle::useCoins() {
  // Charges the price and nothing more; help() does the revealing and takes no payment itself.
  if (CoinsManger::instance) CoinsManger::instance->removeCoins(kDragHelpPrice);
}

void DragPuzzle::useVideo() {
  if (AdsManger::instance) AdsManger::instance->showVideo();
}

Node* DragPuzzle::place(int number) const {
  if (number < 1 || number > int(parks.size())) return nullptr;
  const BoxCollider* c = parks[size_t(number - 1)].get();
  return c ? &c->node() : nullptr;
}

void DragPuzzle::pick(DragItem& item) {
  if (finished()) return;
  if (item.locked()) {
    play_cue(&SoundsManger::run_old_effect);
    return;
  }
  set_shown(btn_err, false);
  // hold() comes before lift(): it stops a homeward glide first, so the glide cannot fight the
  // move that lift() makes.
  hold(item.node());
  lift(item);
  play_cue(&SoundsManger::clickBtn);
}

void DragPuzzle::btn_err_rest() {
  if (finished()) return;
  set_shown(btn_err, false);
  for (size_t i = 0; i < item_count(); ++i)
    if (DragItem* it = drag_item(i)) it->rest();
}

void DragPuzzle::place_one() {
  // Every item goes home, so the error button would only stand over them.
  set_shown(btn_err, false);
  for (size_t i = 0; i < item_count(); ++i)
    if (DragItem* it = drag_item(i)) it->rest();
  DragItem* next = nullptr;
  for (size_t i = 0; i < item_count() && !next; ++i)
    if (DragItem* it = drag_item(i); it && it->now_place() == 0) next = it;
  if (!next) return;  // every item is locked already
  // The item was sent home just above; settling it now replaces that homeward move with the one to
  // its true place.
  settle(*next, next->true_place());
  set_shown(next->true_mark, true);
  // The player may have been holding an item when help came; without this the next frame would
  // drag it back to the pointer.
  nowItem.reset();
  // The helped item may have been the last one missing, so the board is judged as after a drop.
  checkWon();
  play_cue(&SoundsManger::collect_help_sound);
}

void DragPuzzle::help() {
  if (finished_) return;
  // The visible hint button is itself the record of the first stage. A hint brought back by
  // restoreStepData() therefore makes the next help place an item.
  if (!shown(btn_hint)) {
    set_shown(btn_hint, true);
    // As if the player had tapped it: the hint comes into view.
    if (Node* b = btn_hint.get())
      if (Button* button = b->get<Button>()) button->click();
    play_cue(&SoundsManger::collect_help_hint);
    saveStepData();
    return;
  }
  place_one();
}

void DragPuzzle::saveStepData() {
  Store& store = engine().store();
  if (!playing_frontier(store)) return;
  // Nothing is written while the hint is hidden, and the key is not set back to 0 here.
  if (shown(btn_hint)) store.set_int(kHintKey, 1);
}

void DragPuzzle::restoreStepData() {
  Store& store = engine().store();
  if (!playing_frontier(store)) return;
  // A key that was never stored reads as 0 and leaves the button hidden. Only the button returns;
  // the hint card waits for a tap.
  if (store.get_int(kHintKey, 0) == 1) set_shown(btn_hint, true);
}

}  // namespace game
