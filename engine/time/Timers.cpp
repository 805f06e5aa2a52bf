/*
 * Keeps delayed and repeating calls in one vector and runs the due ones from tick. Cancelling just
 * sets a flag, so a running call may cancel itself or others without shifting the entries tick is
 * walking. Flagged entries are erased after the loop, and count still includes them until then.
 */
#include "engine/time/Timers.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace lumo {

Timers::Id Timers::add(Component& owner, double now, double delay, double period, std::function<void()> fn) {
  const Id id = next_id_++;
  timers_.push_back({id, owner.weak_from_this(), &owner, now + std::max(0.0, delay), period, std::move(fn)});
  return id;
}

void Timers::cancel(Id id) {
  for (auto& t : timers_)
    if (t.id == id) t.cancelled = true;
}

void Timers::cancel_all(const Component& owner) {
  for (auto& t : timers_)
    if (t.owner_ptr == &owner) t.cancelled = true;
}

bool Timers::pending(Id id) const {
  for (const auto& t : timers_)
    if (t.id == id) return !t.cancelled && !t.owner.expired();
  return false;
}

double Timers::next_due(double none) const {
  double next = none;
  for (const Timer& t : timers_)
    if (!t.cancelled) next = std::min(next, t.due);
  return next;
}

void Timers::tick(double now) {
  const size_t n = timers_.size();  // timers added by a call wait for the next tick
  for (size_t i = 0; i < n; ++i) {
    if (timers_[i].cancelled) continue;
    auto owner = timers_[i].owner.lock();
    if (!owner || owner->gone()) {
      timers_[i].cancelled = true;
      continue;
    }
    // The small margin lets a timer fire when rounding leaves now just short of due.
    if (now + 1e-9 < timers_[i].due) continue;
    // Counts from the old due time, so lateness does not build up: due 5, period 1, run at 5.3,
    // next due 6.
    if (timers_[i].period > 0)
      timers_[i].due += timers_[i].period;
    else
      timers_[i].cancelled = true;
    auto fn = timers_[i].fn;  // the call may add timers and move the vector
    fn();
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
                timers_.end());
}

}  // namespace lumo
