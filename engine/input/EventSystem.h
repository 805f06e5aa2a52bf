#pragma once
// Routes the pointer to the topmost active interactive widget: press, enter
// while held, click on release over the pressed widget, and drags to scroll
// views (a drag cancels the click).
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lumo {

class Engine;
class Node;
class Component;
class PointerTarget;
class ScrollView;
class Input;

struct Hit {
  Node* node = nullptr;            // the topmost node under the pointer that catches it
  Component* target = nullptr;     // nearest node-or-ancestor component that takes the pointer
};

class EventSystem {
 public:
  // Distance in screen pixels after which a held pointer becomes a drag.
  float drag_threshold = 12;
  // Screen pixels between the points of a held pointer's path that are
  // tested for targets it enters.
  float enter_step = 6;

  void process(Engine& engine);
  Hit hit_test(Engine& engine, Vec2 screen) const;
  Component* pressed_target() const { return pressed_.get(); }
  // The input field that receives typed text.
  Component* focused() const { return focused_.get(); }
  void set_focus(Component* c);

  // While `owner` lives and is active, every key of a frame (back, typed
  // text, erase, the others) goes to `on_keys` and to nothing else: what a
  // phone's full-screen advert does with the back key. The last owner to
  // take the keys has them; ending the owner gives them back.
  void capture_keys(Component& owner, std::function<void(const Input&)> on_keys);
  void release_keys(const Component& owner);
  bool keys_captured() const;

 private:
  // hit_test() over layers already looked up (Engine::layers_in_draw_order).
  Hit hit_test(Engine& engine, const std::vector<Node*>& layers, Vec2 screen) const;
  Ref<Component> pressed_, hover_, focused_;
  Ref<Component> scroll_;
  bool dragging_ = false;
  struct KeyCapture {
    Ref<Component> owner;
    std::function<void(const Input&)> on_keys;
  };
  std::vector<KeyCapture> key_captures_;
  void route_keys(Input& in);
};

}  // namespace lumo
