#include "game/puzzles/drag/DragPuzzle.h"

#include <algorithm>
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
#include "game/services/AdsManger.h"
#include "game/shell/CoinsManger.h"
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
    log_error("step " + std::to_string(Manger_base::instance ? Manger_base::instance->now_step : 0) + ": " + type_name +
              " level refused: the picture " + path + " is missing");
    return false;
  }
  return true;
}

bool has_picture(Engine& engine, const std::string& path) {
  const std::filesystem::path file = engine.resources().file(path, ".png");
  std::error_code ec;
  return !file.empty() && std::filesystem::exists(file, ec);
}

void move_under(Node& node, Node& parent) {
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
  const std::string problem = level_problem();
  if (!problem.empty()) {
    log_error(std::string(type_name()) + ": the level cannot be played: " + problem);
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
  if (SoundsManger::instance) SoundsManger::instance->run_false_effect();
}

void DragPuzzle::learn() {
  if (!Manger_base::instance || !Manger_base::instance->isLearnMood) return;
  if (LearnManger* overlay = engine().find_one<LearnManger>()) overlay->learn();
}

void DragPuzzle::hold(Node& item) {
  // A glide still bringing the item home would pull it out of the finger.
  Glide::stop(item);
  item.scale = kLifted;
  nowItem = item.ref();
  // Found once per pick-up: learn() runs on every frame of the drag.
  learn_overlay_.reset();
  if (Manger_base::instance && Manger_base::instance->isLearnMood)
    if (LearnManger* overlay = engine().find_one<LearnManger>()) learn_overlay_ = overlay->ref<LearnManger>();
}

void DragPuzzle::on_update() {
  Node* held = nowItem.get();
  if (!held) return;
  if (finished_) {
    held->scale = 1;
    nowItem.reset();
    return;
  }
  Input& in = engine().input();
  const Vec2 at = engine().screen_to_world(held->root(), in.position());
  held->set_world_position(at);
  if (LearnManger* overlay = learn_overlay_.get()) overlay->learn();
  if (in.released()) {
    held->scale = 1;
    drop(*held);
  }
}

void DragPuzzle::win() {
  finished_ = true;
  nowItem.reset();
  set_shown(btn_err, false);
  if (Manger_base::instance) Manger_base::instance->won();
}

std::vector<size_t> DragPuzzle::shuffled(size_t n) {
  std::vector<std::pair<int, size_t>> keyed;
  for (size_t i = 0; i < n; ++i) keyed.emplace_back(engine().random().range(0, std::numeric_limits<int>::max()), i);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<size_t> order;
  for (const auto& [key, i] : keyed) order.push_back(i);
  return order;
}

void DragPuzzle::useCoins() {
  if (CoinsManger::instance) CoinsManger::instance->removeCoins(kDragHelpPrice);
}

void DragPuzzle::useVideo() {
  if (AdsManger::instance) AdsManger::instance->showVideo();
}

void DragPuzzle::pick(DragItem& item) {
  if (finished()) return;
  if (item.locked()) {
    if (SoundsManger::instance) SoundsManger::instance->run_old_effect();
    return;
  }
  set_shown(btn_err, false);
  hold(item.node());
  lift(item);
  if (SoundsManger::instance) SoundsManger::instance->clickBtn();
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
  settle(*next, next->true_place());
  set_shown(next->true_mark, true);
  nowItem.reset();
  checkWon();
  if (SoundsManger::instance) SoundsManger::instance->collect_help_sound();
}

void DragPuzzle::help() {
  if (finished_) return;
  if (!shown(btn_hint)) {
    set_shown(btn_hint, true);
    // As if the player had tapped it: the hint comes into view.
    if (Node* b = btn_hint.get())
      if (Button* button = b->get<Button>()) button->click();
    if (SoundsManger::instance) SoundsManger::instance->collect_help_hint();
    saveStepData();
    return;
  }
  place_one();
}

void DragPuzzle::saveStepData() {
  Store& store = engine().store();
  if (!Manger_base::instance || saved::frontier(store) != Manger_base::instance->now_step) return;
  if (shown(btn_hint)) store.set_int(kHintKey, 1);
}

void DragPuzzle::restoreStepData() {
  Store& store = engine().store();
  if (!Manger_base::instance || saved::frontier(store) != Manger_base::instance->now_step) return;
  if (store.get_int(kHintKey, 0) == 1) set_shown(btn_hint, true);
}

}  // namespace game
