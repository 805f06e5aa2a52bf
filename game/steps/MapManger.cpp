#include "game/steps/MapManger.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/widgets/Animation.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"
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
  const Color green = base ? base->green : Color::hex("#4cb963");

  Node* buttons = parent_btns.get();
  if (!buttons) return;
  int a = placed <= 100 ? 1 : 101;
  first_number_ = a;
  size_t i = 0;
  while (a <= step + 5 && a <= total && i < max_buttons) {
    Node* slot = buttons->child(i);
    Step_btn* b = slot ? slot->get<Step_btn>() : nullptr;
    if (!b) break;  // the scene brought fewer buttons than it should
    slot->set_active(true);
    Text* number = b->id.get();
    if (number) number->text = std::to_string(a);
    if (a < step) {
      if (Node* l = b->lock_img.get()) l->set_active(false);
      if (Image* face = b->background.get()) face->color = green;
      if (number) {
        number->node().set_active(true);
        number->color = Color::white();
      }
    } else if (a == step) {
      if (Node* l = b->lock_img.get()) l->set_active(false);
      if (Image* face = b->background.get()) face->color = Color::white();
      if (number) number->node().set_active(true);
      if (Node* h = b->halo.get()) h->set_active(true);
    }
    ++a;
    ++i;
  }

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
    if (Node* b = slot >= 0 ? buttons->child(size_t(slot)) : nullptr)
      fx->node().set_world_position(b->world_rect().center());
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
