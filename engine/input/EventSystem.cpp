/*
 * Turns one frame's Input into calls on components. process() offers the keys to a capturing owner
 * first, then picks a target on a press, scrolls or walks the held path, and finishes on release.
 * Hit tests search layers and children against drawing order, then climb to a component that takes
 * the pointer. What lasts between frames is held as Ref and looked at again before use, since a
 * component may be gone by then.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/PointerTarget.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/ScrollView.h"

namespace lumo {

namespace {

PointerTarget* as_target(Component* c) {
  if (!c || !c->live()) return nullptr;
  auto* t = dynamic_cast<PointerTarget*>(c);
  return t && t->takes_pointer() ? t : nullptr;
}

// A live Graphic with catch_pointer stops the pointer even if it handles nothing itself, so it
// shields what lies under it.
bool catches(const Node& n) {
  for (const auto& c : n.components()) {
    if (!c->live()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->catch_pointer) return true;
    if (as_target(c.get())) return true;
  }
  return false;
}

// Topmost first: later children draw on top, so they are tried first.
Node* hit_node(Node& n, Vec2 w) {
  if (!n.active_self() || n.destroy_pending()) return nullptr;
  const WorldRect r = n.world_rect();
  // Only a clipping node rules its children out by its own rectangle; a child reaching outside any
  // other node can still be hit.
  if (!n.clip_children || r.contains(w)) {
    Node::WalkGuard guard(n);
    for (auto it = n.children().rbegin(); it != n.children().rend(); ++it)
      if (!(*it)->get<Canvas>())  // a layer is tested in its own turn
        if (Node* h = hit_node(**it, w)) return h;
  }
  return catches(n) && r.contains(w) ? &n : nullptr;
}

template <class T>
T* nearest(Node* n) {
  for (; n; n = n->parent())
    for (const auto& c : n->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->live()) return t;
  return nullptr;
}

}  // namespace

Hit EventSystem::hit_test(Engine& engine, Vec2 screen) const {
  return hit_test(engine, engine.layers_in_draw_order(), screen);
}

Hit EventSystem::hit_test(Engine& engine, const std::vector<Node*>& layers, Vec2 screen) const {
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    Node* layer = *it;
    if (!layer->active_in_tree() || layer->destroy_pending()) continue;
    if (Node* n = hit_node(*layer, engine.screen_to_world(layer->root(), screen))) {
      Hit h{n, nullptr};
      // The climb starts at the hit node itself. When nothing up to the root takes the pointer,
      // target stays null but node is still set, and lower layers are not tried.
      for (Node* p = n; p && !h.target; p = p->parent())
        for (const auto& c : p->components())
          if (as_target(c.get())) {
            h.target = c.get();
            break;
          }
      return h;
    }
  }
  return {};
}

void EventSystem::set_focus(Component* c) { focused_ = c ? c->ref<Component>() : Ref<Component>(); }

void EventSystem::capture_keys(Component& owner, std::function<void(const Input&)> on_keys) {
  // Dropping the owner's older entry keeps one capture per owner and puts the new one last, where
  // route_keys() looks first.
  release_keys(owner);
  key_captures_.push_back({owner.ref<Component>(), std::move(on_keys)});
}

void EventSystem::release_keys(const Component& owner) {
  key_captures_.erase(std::remove_if(key_captures_.begin(), key_captures_.end(),
                                     [&](const KeyCapture& k) { return !k.owner || k.owner.get() == &owner; }),
                      key_captures_.end());
}

bool EventSystem::keys_captured() const {
  for (const auto& k : key_captures_)
    if (Component* c = k.owner.get(); c && c->live()) return true;
  return false;
}

void EventSystem::route_keys(Input& in) {
  key_captures_.erase(std::remove_if(key_captures_.begin(), key_captures_.end(),
                                     [](const KeyCapture& k) { return !k.owner; }),
                      key_captures_.end());
  for (auto it = key_captures_.rbegin(); it != key_captures_.rend(); ++it) {
    Component* c = it->owner.get();
    if (!c || !c->live()) continue;
    // The latest live owner decides alone: in a frame without keys, older captures are not asked
    // either.
    if (!in.any_key()) return;
    auto on_keys = it->on_keys;  // the handler may release the capture
    if (on_keys) on_keys(in);
    in.consume_keys();
    return;
  }
}

void EventSystem::process(Engine& engine) {
  Input& in = engine.input();
  route_keys(in);
  if (in.pressed()) {
    const Hit h = hit_test(engine, in.press_position());
    pressed_ = h.target ? h.target->ref<Component>() : Ref<Component>();
    // Starting hover at the pressed target keeps it from getting on_pointer_enter() until the
    // pointer has left it and come back.
    hover_ = pressed_;
    dragging_ = false;
    // Sought from the hit node rather than the target, so a press on a button inside a scroll view
    // can still become a drag.
    ScrollView* sv = nearest<ScrollView>(h.node);
    scroll_ = sv ? sv->ref<Component>() : Ref<Component>();
    // Done before on_pointer_down(), so a focus set by that handler survives.
    if (focused_ && focused_.get() != h.target) focused_.reset();
    if (auto* t = as_target(h.target)) t->on_pointer_down();
  }
  if (!in.held() && !in.released()) return;

  if (scroll_ && !dragging_) {
    const Vec2 d = in.position() - in.press_position();
    // With the threshold at 12, a move of (9, 9) is about 12.7 pixels and starts a drag; (8, 8),
    // about 11.3, does not.
    if (std::hypot(d.x, d.y) > drag_threshold) dragging_ = true;
  }
  if (dragging_) {
    if (auto* sv = dynamic_cast<ScrollView*>(scroll_.get()); sv && sv->live()) {
      const WorldRect view = engine.view_rect(engine.camera_for(sv->node().root()));
      // A view 20 units high on a 1000 pixel screen gives 0.02, so 50 pixels scroll one unit. The
      // max avoids dividing by zero.
      const float units_per_pixel = view.h / std::max(1.0f, engine.screen_size().y);
      sv->drag_by({0, in.delta_y() * units_per_pixel});
    }
  } else if (in.held() && !in.pressed()) {
    // A quick drag can cross several targets between two frames: the path
    // from the last position is walked in short steps, so each target on the
    // way is entered, in order, as a finger sliding over them would.
    const Vec2 from = in.previous_position(), to = in.position();
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // 20 pixels at an enter_step of 6 make 4 steps of 5 pixels; a still pointer gets one step, so
    // a target moving under it is entered too.
    const int steps = std::max(1, int(std::ceil(length / enter_step)));
    // The layers are looked up once for the whole path, and again only after
    // an entered target has had its say (it may have opened a dialog).
    std::vector<Node*> layers = engine.layers_in_draw_order();
    for (int k = 1; k <= steps; ++k) {
      const float f = float(k) / float(steps);
      const Hit h = hit_test(engine, layers, from + (to - from) * f);
      if (h.target == hover_.get()) continue;
      hover_ = h.target ? h.target->ref<Component>() : Ref<Component>();
      if (auto* t = as_target(h.target)) {
        t->on_pointer_enter();
        layers = engine.layers_in_draw_order();
      }
    }
  }

  if (in.released()) {
    const Hit h = hit_test(engine, in.position());
    Component* p = pressed_.get();
    if (auto* t = as_target(p)) {
      t->on_pointer_up();
      // A click needs the release over the component that was pressed, with no drag in between.
      if (!dragging_ && h.target == p) t->on_click();
    }
    pressed_.reset();
    hover_.reset();
    scroll_.reset();
    dragging_ = false;
  }
}

}  // namespace lumo
