#pragma once
// Behaviour attached to a node. The engine calls, in this order: on_create
// (when added), on_enable (when it becomes live), on_start (once, before its
// first update and after every component built with the same scene exists),
// on_update (every frame while live), on_disable, on_destroy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace lumo {

class Node;
class Engine;
class Co;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component();

  Node& node() const { return *node_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an active node, and not on its way out.
  bool live() const;
  bool started() const { return started_; }
  // Destroyed, or on a node that goes at the end of this frame.
  bool gone() const;

  // Coroutines and timers owned by this component stop when it goes.
  void start_coroutine(Co co);
  uint64_t repeat(float delay, float period, std::function<void()> fn);
  uint64_t after(float delay, std::function<void()> fn);
  void cancel_timers();

  template <class T>
  Ref<T> ref() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  // What the player can see of this component, for the script runner's tree dump.
  virtual void describe(nlohmann::json& out) const;
  virtual const char* kind() const { return "component"; }
  // Whether it changes what is seen by itself, frame after frame, with no
  // input, timer or delay behind it (an animation playing, a caret
  // blinking): while one is, a still screen goes on stepping. Only a
  // component with an on_update of its own can be.
  virtual bool busy() const { return false; }

  // What the renderer draws it as, noted the first time it is drawn (its
  // type alone decides): 0 until then. The renderer's, not for game code.
  mutable uint8_t drawn_as = 0;

 protected:
  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_start() {}
  // The engine's own does nothing and notes so: a component without an
  // update of its own leaves the update walk after its first frame.
  virtual void on_update() { updates_ = false; }
  virtual void on_disable() {}
  virtual void on_destroy() {}

 private:
  friend class Node;
  friend class Engine;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool enable_sent_ = false;  // on_enable delivered and not yet matched by on_disable
  bool destroyed_ = false;
  bool updates_ = true;  // until its on_update turns out to be the one above
};

}  // namespace lumo
