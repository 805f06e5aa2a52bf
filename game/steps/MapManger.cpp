#include "game/steps/MapManger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/widgets/Animation.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"
#include "game/steps/MapScene.h"
#include "game/steps/Step_btn.h"
#include "game/steps/WebsManger.h"

using namespace lumo;

namespace game {

void MapManger::on_start() {
  if (WebsManger* w = engine().find_one<WebsManger>()) websManger = w->ref<WebsManger>();
  const Manger_base* base = Manger_base::instance;
  const int total = base ? base->total_step_count : 100;
  // Within 1 and one past the last step (a finished game), so step + 5 and
  // the offsets below stay far from overflowing.
  step = saved::frontier_within(engine().store(), total);
  // A finished game shows its last block, every step solved.
  const int placed = std::min(step, std::max(total, 1));

  Node* buttons = parent_btns.get();
  if (!buttons) return;
  first_number_ = placed <= 100 ? 1 : 101;
  // From the first number up to five steps past the frontier, never past the
  // game's step count and never more than 100 buttons.
  shown_ = std::clamp(std::min(step + 5, total) - first_number_ + 1, 0, max_buttons);
  slots_.assign(size_t(shown_), Ref<Node>());

  if (placed <= 100)
    now_step_in_map = placed;
  else if (placed <= 200)
    now_step_in_map = placed - 100;
  else if (placed <= 300)
    now_step_in_map = placed - 200;
  const int n = now_step_in_map;
  if (n >= 11) {
    Vec2 p = buttons->world_position();
    p.y -= float(n <= 35 ? n * 40 : n * 52);
    buttons->set_world_position(p);
  }
  last_pos = buttons->world_position();
  show_buttons_in_view();
}

void MapManger::on_update() { show_buttons_in_view(); }

Step_btn* MapManger::button(int slot) const {
  if (slot < 0 || slot >= int(slots_.size())) return nullptr;
  const Node* b = slots_[size_t(slot)].get();
  return b ? b->get<Step_btn>() : nullptr;
}

void MapManger::dress(Step_btn& b, int number) const {
  const Manger_base* base = Manger_base::instance;
  const Color green = base ? base->green : Color::hex("#4cb963");
  // A locked step keeps the template's own look: a muted face, the lock badge.
  if (Text* label = b.id.get()) {
    label->text = std::to_string(number);
    label->color = number < step ? Color::white() : Step_btn::number;
    label->node().set_active(true);
  }
  if (Node* l = b.lock_img.get()) l->set_active(number > step);
  if (Node* h = b.halo.get()) h->set_active(number == step);
  if (Image* face = b.background.get())
    face->color = number < step ? green : number == step ? Color::white() : Step_btn::locked_face;
}

void MapManger::show_buttons_in_view() {
  Node* column = parent_btns.get();
  Node* viewport = column ? column->parent() : nullptr;
  if (!viewport) return;
  const WorldRect view = viewport->world_rect();
  const float bottom = column->world_rect().y;
  if (bottom == seen_column_ && view.y == seen_view_lo_ && view.y + view.h == seen_view_hi_) return;
  seen_column_ = bottom;
  seen_view_lo_ = view.y;
  seen_view_hi_ = view.y + view.h;

  // Slot i stands at foot + (i + 0.5) spacings above the column's foot.
  auto slot_at = [&](float y) { return (y - bottom - map_layout::foot) / map_layout::spacing - 0.5f; };
  const float margin = float(reach) * map_layout::spacing;
  const int lo = int(std::clamp(std::floor(slot_at(view.y - margin)), 0.0f, float(shown_)));
  const int hi = int(std::clamp(std::ceil(slot_at(view.y + view.h + margin)), -1.0f, float(shown_ - 1)));

  Node* sign = goal.get();
  for (int i = live_lo_; i <= live_hi_; ++i) {
    Ref<Node>& slot = slots_[size_t(i)];
    if ((i >= lo && i <= hi) || !slot) continue;
    if (sign && sign->parent() == slot.get()) {
      sign->set_active(false);
      sign->set_parent(*column);
    }
    slot->set_active(false);
    slot->name = "spare";  // a path names only the buttons in reach
    spare_.push_back(std::move(slot));
    slot = Ref<Node>();
  }
  size_t order = 0;  // the column's children stay in slot order, the spare ones after them
  for (int i = lo; i <= hi; ++i) {
    Ref<Node>& slot = slots_[size_t(i)];
    const std::string name = "btn" + std::to_string(i + 1);
    if (!slot) {
      if (!spare_.empty()) {
        slot = std::move(spare_.back());
        spare_.pop_back();
        slot->name = name;
        slot->rect.pos = map_layout::slot_position(i);
      } else {
        slot = Step_btn::build(*column, name, map_layout::slot_position(i)).ref();
      }
      if (Step_btn* b = slot->get<Step_btn>()) dress(*b, first_number_ + i);
      slot->set_active(true);
    }
    if (slot->sibling_index() != order) slot->set_sibling_index(order);
    ++order;
    if (sign && i == max_buttons - 1 && sign->parent() != slot.get()) {
      sign->set_parent(*slot);
      sign->set_active(true);
    }
  }
  live_lo_ = lo;
  live_hi_ = hi;
}

void MapManger::onValueChanged(Vec2 vector) {
  Node* buttons = parent_btns.get();
  if (!buttons) return;
  // The column shows a block of 100 steps, so each step is a hundredth of
  // the scroll range: the view stops at the frontier's step, and what lies
  // above it (the locked steps) stays out of reach.
  constexpr double kScrollPerStep = 1.0 / 100;
  if (double(now_step_in_map) * kScrollPerStep < double(vector.y))
    buttons->set_world_position(last_pos);
  else
    last_pos = buttons->world_position();
  show_buttons_in_view();
}

void MapManger::clickStep(int id) {
  if (step < id) {
    play_cue(&SoundsManger::run_false_effect);
    if (Node* p = panel_lock_step.get()) p->set_active(true);
    return;
  }
  Node* buttons = parent_btns.get();
  // The effect starts where the player tapped, before the buttons go.
  if (ParticleEffect* fx = particleSystem.get(); fx && buttons) {
    const int slot = id - first_number_;
    if (Step_btn* b = button(slot)) {
      fx->node().set_world_position(b->node().world_rect().center());
    } else if (slot >= 0 && slot < shown_) {  // chosen by key, scrolled out of reach
      const WorldRect column = buttons->world_rect();
      const Vec2 at = map_layout::slot_position(slot);
      fx->node().set_world_position({column.x + column.w / 2 + at.x, column.y + at.y});
    }
  }
  // All buttons go at once, which also keeps a second choice from starting.
  if (buttons) buttons->set_active(false);
  start_coroutine(starStep(id));
}

Co MapManger::starStep(int id) {
  play_cue(&SoundsManger::clickBtn);
  if (ParticleEffect* fx = particleSystem.get()) fx->play();
  if (SoundPlayer* zoom = map_zoom_effect.get()) zoom->play_one_shot(map_zoom_clip);
  const int launch = ++launches_;
  if (Node* card = launch_card.get()) {
    if (Text* t = launch_text.get()) t->text = "المرحلة " + std::to_string(id);
    if (Text* t = launch_note.get()) t->text = "استعد…";
    card->set_active(true);
    if (Animation* pop = card->get<Animation>()) pop->play("pop");
  }
  // The level is read and its pictures loaded while the effect plays.
  if (WebsManger* launcher = websManger.get()) launcher->prepareStep(id);
  co_await seconds(start_delay);
  WebsManger* launcher = websManger.get();
  if (launcher && launcher->startStep(id)) co_return;
  stay_on_map();
  // The player learns why nothing started: the step's level is still to come.
  if (Node* card = launch_card.get()) {
    if (Text* t = launch_note.get()) t->text = "قريباً";
    card->set_active(true);
    if (Animation* pop = card->get<Animation>()) pop->play("pop");
  }
  co_await seconds(notice_seconds);
  if (launch == launches_)
    if (Node* card = launch_card.get()) card->set_active(false);
}

void MapManger::stay_on_map() {
  if (Node* buttons = parent_btns.get()) buttons->set_active(true);
  if (Node* card = launch_card.get()) card->set_active(false);
  if (Manger_base* base = Manger_base::instance) {
    if (ArabicText* title = base->text_step_type.get()) title->text.clear();
    // The overlay was opened for a puzzle that is not coming.
    if (base->isLearnMood)
      if (LearnManger* overlay = engine().find_one<LearnManger>()) overlay->node().destroy();
  }
}

}  // namespace game
