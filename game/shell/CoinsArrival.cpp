/*
 * Drives the wallet's counter and the arrival line from two separate countdowns, which on_update
 * runs down by the frame's delta. A new arrival restarts both, and stop zeroes both and shows the
 * balance at once.
 */
#include "game/shell/CoinsArrival.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/widgets/Animation.h"

using namespace lumo;

namespace game {

void CoinsArrival::tell(int amount, int balance) {
  if (amount <= 0) return;
  // The climb never starts below zero: 50 coins told against a balance of 30 climb from 0, while
  // the line still says +50.
  amount_ = std::min(amount, balance);
  balance_ = balance;
  climb_ = count_seconds;
  line_left_ = line_seconds;
  show_counter((long long)balance_ - amount_);
  if (Text* t = line_text.get()) t->text = "+" + std::to_string(amount) + " قطعة نقدية";
  if (Node* l = line.get()) {
    l->set_active(true);
    if (Animation* a = l->get<Animation>()) a->play("pop");
  }
}

void CoinsArrival::stop(int balance) {
  climb_ = 0;
  line_left_ = 0;
  show_counter(balance);
  if (Node* l = line.get()) l->set_active(false);
}

void CoinsArrival::show_counter(long long value) {
  if (Text* t = counter.get()) t->text = std::to_string(value);
}

void CoinsArrival::on_update() {
  const float dt = engine().clock().delta;
  if (climb_ > 0) {
    climb_ = std::max(0.f, climb_ - dt);
    // Fast at first, gently into the balance.
    const float done = 1 - climb_ / count_seconds;
    // Halfway through the time this is 0.75, so 100 coins ending at 500 already show 475.
    const float eased = 1 - (1 - done) * (1 - done);
    show_counter((long long)balance_ - (long long)((1 - eased) * float(amount_) + 0.5f));
  }
  if (line_left_ > 0) {
    line_left_ -= dt;
    if (line_left_ <= 0)
      if (Node* l = line.get()) l->set_active(false);
  }
}

}  // namespace game
