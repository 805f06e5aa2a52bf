/*
 * Keeps a component's enable and disable callbacks paired, and hands its coroutines and timers to
 * the current engine with the component as their owner.
 */
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace lumo {

Component::~Component() = default;

Engine& Component::engine() const { return *Engine::current(); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Reported before the early return below, so the engine hears of the change even when no
  // callback follows.
  if (Engine* e = Engine::current()) e->activity_changed();
  if (destroyed_ || !node_ || !node_->active_in_tree()) return;
  if (enabled && !enable_sent_) {
    // Updated before the callback, so an on_enable() that disables its own component still gets
    // the matching on_disable().
    enable_sent_ = true;
    on_enable();
  } else if (!enabled && enable_sent_) {
    enable_sent_ = false;
    on_disable();
  }
}

bool Component::live() const {
  return enabled_ && !destroyed_ && node_ && node_->active_in_tree() && !node_->destroy_pending();
}

bool Component::gone() const { return destroyed_ || !node_ || node_->destroy_pending(); }

void Component::start_coroutine(Co co) { engine().coroutines().start(*this, std::move(co)); }

uint64_t Component::repeat(float delay, float period, std::function<void()> fn) {
  return engine().timers().add(*this, engine().clock().now, delay, period, std::move(fn));
}

uint64_t Component::after(float delay, std::function<void()> fn) {
  return engine().timers().add(*this, engine().clock().now, delay, 0, std::move(fn));
}

void Component::cancel_timers() { engine().timers().cancel_all(*this); }

void Component::describe(nlohmann::json& out) const {
  out["kind"] = kind();
  // Written only when disabled; a missing entry means enabled.
  if (!enabled_) out["enabled"] = false;
}

}  // namespace lumo
