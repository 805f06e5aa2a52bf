/*
 * Keeps suspended coroutines in a list and resumes them as frames pass. start() resumes a new one
 * at once; whatever it then waits for stands in its promise, where tick() and tick_end_of_frame()
 * look for it. The list owns the coroutine frames: destroying one also empties its handle, and
 * sweep() drops entries with empty handles.
 */
#include "engine/time/Coroutine.h"

#include <algorithm>
#include <exception>

#include "engine/app/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace lumo {

void Co::promise_type::unhandled_exception() {
  // Rethrowing is how the exception's type is recovered; since nothing leaves this function, the
  // coroutine then counts as finished.
  try {
    throw;
  } catch (const std::exception& e) {
    log_error(std::string("coroutine stopped by an exception: ") + e.what());
  } catch (...) {
    log_error("coroutine stopped by an unknown exception");
  }
}

Co& Co::operator=(Co&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    // Emptied so that o's destructor does not destroy the frame now held here.
    o.h_ = {};
  }
  return *this;
}

Co::~Co() {
  if (h_) h_.destroy();
}

void seconds::await_suspend(Co::Handle h) const {
  h.promise().wake_at = Engine::current()->clock().now + duration;
}

Coroutines::~Coroutines() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

bool Coroutines::owner_gone(const Entry& e) const {
  auto owner = e.owner.lock();
  return !owner || owner->gone();
}

void Coroutines::start(Component& owner, Co co) {
  Co::Handle h = co.release();
  if (!h) return;
  // The weak pointer tells whether the owner still exists; the raw one only serves stop_all() for
  // comparison.
  entries_.push_back({h, owner.weak_from_this(), &owner});
  resume(entries_.back());
  sweep();
}

void Coroutines::resume(Entry& e) {
  auto& p = e.handle.promise();
  // The old wait is cleared first, so a coroutine that suspends without setting a new one is due
  // at the next tick.
  p.wake_at = 0;
  p.at_end_of_frame = false;
  p.ready = nullptr;
  Co::Handle h = e.handle;
  h.resume();  // may start other coroutines and so move `entries_`
}

void Coroutines::tick(double now) {
  const size_t n = entries_.size();  // ones started during this tick wait for the next
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].handle || entries_[i].handle.done()) continue;
    if (owner_gone(entries_[i])) {
      entries_[i].handle.destroy();
      entries_[i].handle = {};
      continue;
    }
    auto& p = entries_[i].handle.promise();
    if (p.at_end_of_frame) continue;
    // A condition takes precedence over the time: wake_at is ignored while ready is set.
    const bool due = p.ready ? p.ready() : now >= p.wake_at;
    if (due) {
      Entry copy = entries_[i];
      resume(copy);
    }
  }
  sweep();
}

bool Coroutines::polling() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
    return e.handle && !e.handle.done() && (e.handle.promise().ready || e.handle.promise().at_end_of_frame);
  });
}

// Only timed waits count here; polling() reports the others. With none 10 and wake times 3 and 12
// the result is 3; with 12 alone it is 10.
double Coroutines::next_wake(double none) const {
  double next = none;
  for (const Entry& e : entries_) {
    if (!e.handle || e.handle.done()) continue;
    const auto& p = e.handle.promise();
    if (!p.ready && !p.at_end_of_frame) next = std::min(next, p.wake_at);
  }
  return next;
}

void Coroutines::tick_end_of_frame() {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].handle || entries_[i].handle.done()) continue;
    if (!entries_[i].handle.promise().at_end_of_frame) continue;
    if (owner_gone(entries_[i])) continue;  // swept at the next tick
    Entry copy = entries_[i];
    resume(copy);
  }
  sweep();
}

void Coroutines::stop_all(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner_ptr == &owner && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  sweep();
}

void Coroutines::sweep() {
  for (auto& e : entries_)
    if (e.handle && e.handle.done()) {
      e.handle.destroy();
      e.handle = {};
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
}

}  // namespace lumo
