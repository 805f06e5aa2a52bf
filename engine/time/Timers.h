#pragma once
// Delayed and repeating calls owned by a component: the first call after a
// delay, then every period; cancelled one by one or all of an owner at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lumo {

class Component;

class Timers {
 public:
  using Id = uint64_t;
  // period <= 0 means a single call.
  Id add(Component& owner, double now, double delay, double period, std::function<void()> fn);
  void cancel(Id id);
  void cancel_all(const Component& owner);
  bool pending(Id id) const;
  size_t count() const { return timers_.size(); }
  void tick(double now);
  // The earliest time a timer is due, or `none` when there is none.
  double next_due(double none) const;

 private:
  struct Timer {
    Id id;
    std::weak_ptr<Component> owner;
    const Component* owner_ptr;
    double due;
    double period;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Timer> timers_;
  Id next_id_ = 1;
};

}  // namespace lumo
