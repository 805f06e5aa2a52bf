#pragma once
// Coroutines owned by a component:
//   Co blink() { co_await seconds(3); ...; co_await end_of_frame(); }
//   start_coroutine(blink());
// A coroutine stops (its frame is destroyed) when its owner goes.
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"

namespace lumo {

class Component;

class Co {
 public:
  struct promise_type {
    Co get_return_object() { return Co(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    double wake_at = 0;              // resume once the clock reaches this
    bool at_end_of_frame = false;    // resume in the end-of-frame phase
    std::function<bool()> ready;     // resume once this holds
  };
  using Handle = std::coroutine_handle<promise_type>;

  Co() = default;
  explicit Co(Handle h) : h_(h) {}
  Co(Co&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Co& operator=(Co&& o) noexcept;
  Co(const Co&) = delete;
  ~Co();
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

// Awaitables.
struct seconds {
  explicit seconds(double s) : duration(s) {}
  double duration;
  bool await_ready() const noexcept { return duration <= 0; }
  void await_suspend(Co::Handle h) const;
  void await_resume() const noexcept {}
};

struct end_of_frame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Co::Handle h) const noexcept { h.promise().at_end_of_frame = true; }
  void await_resume() const noexcept {}
};

struct next_frame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Co::Handle h) const noexcept { h.promise().ready = [] { return true; }; }
  void await_resume() const noexcept {}
};

// An answer that arrives later (an HTTP reply, a store purchase), set on the main thread.
template <class T>
class Async {
 public:
  bool done() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  void set(T v) { value_ = std::move(v); }

 private:
  std::optional<T> value_;
};

template <class T>
struct wait_for {
  explicit wait_for(std::shared_ptr<Async<T>> a) : async(std::move(a)) {}
  std::shared_ptr<Async<T>> async;
  bool await_ready() const noexcept { return async->done(); }
  void await_suspend(Co::Handle h) const {
    auto a = async;
    h.promise().ready = [a] { return a->done(); };
  }
  const T& await_resume() const { return async->value(); }
};

// The scheduler: runs every live coroutine once its wait is over.
class Coroutines {
 public:
  ~Coroutines();
  void start(Component& owner, Co co);
  void tick(double now);        // after the updates
  void tick_end_of_frame();     // in the end-of-frame phase
  void stop_all(const Component& owner);
  size_t running() const { return entries_.size(); }
  // The earliest clock time a coroutine waiting out a delay wakes at, or
  // `none` when none does (waits on a condition are not counted).
  double next_wake(double none) const;
  // Whether one waits on a condition or for the end of a frame: looked at every frame.
  bool polling() const;

 private:
  struct Entry {
    Co::Handle handle;
    std::weak_ptr<Component> owner;
    const Component* owner_ptr;
  };
  bool owner_gone(const Entry& e) const;
  void resume(Entry& e);
  void sweep();
  std::vector<Entry> entries_;
};

}  // namespace lumo
