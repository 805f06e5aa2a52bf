/*
 * Keeps the links of the scene tree, sends enable and disable calls to components, and works out
 * where a node lies in the world. A parent owns its children through shared pointers while the
 * link back is a plain pointer, so both sides must change together. Changes to a child list first
 * check that nobody is walking it, and tell the current engine so it rebuilds the walks it keeps.
 * Placement is computed on request by recursing up to the root and is not cached, so a changed
 * rect shows at the next call.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Layout.h"

namespace lumo {

namespace {
// Roots are placed in the design frame, centred on the origin.
constexpr WorldRect kDesignFrame{-207, -448, 414, 896};
}  // namespace

Node::Node(std::string n) : name(std::move(n)) {}
Node::~Node() = default;

Node* Node::find_child(std::string_view child_name) const {
  for (const auto& c : children_)
    if (c->name == child_name) return c.get();
  return nullptr;
}

void Node::check_not_walking(const char* what) const {
  LUMO_CHECK(walking_ == 0, std::string(what) + " while the children of '" + name + "' are walked");
}

Node& Node::add_child(std::string child_name) {
  check_not_walking("adding a child");
  if (Engine* e = Engine::current()) e->tree_changed();
  auto n = std::make_shared<Node>(std::move(child_name));
  n->parent_ = this;
  children_.push_back(n);
  return *n;
}

void Node::set_parent(Node& new_parent) {
  if (&new_parent == parent_) return;
  // The climb starts at the new parent itself, so parenting a node to itself fails here too; a
  // cycle would make each climb to the root endless.
  for (Node* p = &new_parent; p; p = p->parent_)
    LUMO_CHECK(p != this, "a node cannot become its own descendant");
  // Keeps the node alive between the two lists: the erase below may drop the last other owner.
  std::shared_ptr<Node> self = shared_from_this();
  if (parent_) {
    parent_->check_not_walking("moving a child");
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
  } else if (Engine::current()) {
    Engine::current()->remove_root(*this);
  }
  new_parent.check_not_walking("adding a child");
  if (Engine* e = Engine::current()) e->activity_changed();
  parent_ = &new_parent;
  new_parent.children_.push_back(self);
}

size_t Node::sibling_index() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return i;
  return 0;
}

void Node::set_sibling_index(size_t index) {
  if (!parent_) return;
  parent_->check_not_walking("reordering children");
  if (Engine* e = Engine::current()) e->tree_changed();
  auto& sib = parent_->children_;
  auto self = shared_from_this();
  sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
  // The index counts after the node's removal: moving A to 2 in A B C gives B C A. Larger values
  // land at the end.
  sib.insert(sib.begin() + std::min(index, sib.size()), self);
}

Node& Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

bool Node::active_in_tree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

bool Node::destroy_pending() const {
  // Only the node passed to destroy() carries the mark at first, so a descendant learns of it from
  // its ancestors.
  for (const Node* n = this; n; n = n->parent_)
    if (n->destroy_pending_) return true;
  return false;
}

void Node::set_active(bool active) {
  if (active_ == active) return;
  if (Engine* e = Engine::current()) e->activity_changed();
  // Under a hidden ancestor both readings are false, so only the flag changes and no handler runs.
  const bool was = active_in_tree();
  active_ = active;
  const bool now = active_in_tree();
  if (was != now) propagate_enable(now);
}

// Enabling and disabling reach the parent before its children.
void Node::propagate_enable(bool enable) {
  auto comps = components_;  // a handler may add components
  for (auto& c : comps) {
    if (c->destroyed_) continue;
    // enable_sent_ pairs the calls: on_disable runs only after an on_enable, and neither repeats.
    if (enable && c->enabled_ && !c->enable_sent_) {
      c->enable_sent_ = true;
      c->on_enable();
    } else if (!enable && c->enable_sent_) {
      c->enable_sent_ = false;
      c->on_disable();
    }
  }
  auto kids = children_;  // a handler may change the tree
  // Skips children that a handler moved elsewhere, and those hidden by their own flag, whose state
  // does not change with this node's.
  for (auto& k : kids)
    if (k->active_ && k->parent_ == this) k->propagate_enable(enable);
}

// Only marks and queues the node; the engine tears it down in apply_destroys(), so the caller's
// reference outlives this call. The mark keeps it from being queued twice.
void Node::destroy() {
  if (destroy_pending_) return;
  destroy_pending_ = true;
  if (Engine::current()) Engine::current()->schedule_destroy(*this);
}

template <>
Canvas* Node::get<Canvas>() const {
  return canvas_;
}

template <>
Layout* Node::get<Layout>() const {
  return layout_;
}

void Node::attach_component(std::shared_ptr<Component> c) {
  c->node_ = this;
  // The first canvas or layout attached is the one get() returns, and it is findable before
  // on_create() runs.
  if (!canvas_) canvas_ = dynamic_cast<Canvas*>(c.get());
  if (!layout_) layout_ = dynamic_cast<Layout*>(c.get());
  components_.push_back(c);
  if (Engine::current()) Engine::current()->component_added(*c);
  c->on_create();
  // Read after on_create(), which may have destroyed or disabled the component, or shown the node
  // and so already sent the enable.
  if (!c->destroyed_ && c->enabled_ && active_in_tree() && !c->enable_sent_) {
    c->enable_sent_ = true;
    c->on_enable();
  }
}

// With equal anchors the size is absolute; with anchors 0 and 1 it is added to the parent's: width
// 414 and size.x -20 give 394.
Vec2 Node::local_size_in(const WorldRect& ref) const {
  return {(rect.anchor_max.x - rect.anchor_min.x) * ref.w + rect.size.x,
          (rect.anchor_max.y - rect.anchor_min.y) * ref.h + rect.size.y};
}

Vec2 Node::local_size() const { return local_size_in(parent_reference()); }

WorldRect Node::local_rect_in(const WorldRect& ref) const {
  const Vec2 s = local_size_in(ref);
  // The pivot is the local origin: a width of 100 with pivot 0.5 runs from -50 to 50.
  return {-rect.pivot.x * s.x, -rect.pivot.y * s.y, s.x, s.y};
}

WorldRect Node::local_rect() const { return local_rect_in(parent_reference()); }

WorldRect Node::parent_reference() const {
  if (parent_) return parent_->local_rect();
  // A root under a canvas covers what its camera sees (in its own frame,
  // centred on the camera); other roots live in the design frame.
  if (Engine* e = Engine::current()) {
    if (get<Canvas>() != nullptr) {
      WorldRect v = e->view_rect(e->camera_for(*this));
      return {-v.w / 2, -v.h / 2, v.w, v.h};
    }
  }
  return kDesignFrame;
}

Transform2D Node::parent_transform() const {
  Transform2D parent_t;
  if (parent_) {
    parent_t = parent_->world_transform();
  } else if (Engine* e = Engine::current(); e && get<Canvas>() != nullptr) {
    WorldRect v = e->view_rect(e->camera_for(*this));
    parent_t.origin = v.center();
  }
  return parent_t;
}

Transform2D Node::world_transform_in(const WorldRect& ref, const Transform2D& parent_t) const {
  // The pivot point of the anchor area, in the parent's frame.
  const float ax0 = ref.x + rect.anchor_min.x * ref.w, ax1 = ref.x + rect.anchor_max.x * ref.w;
  const float ay0 = ref.y + rect.anchor_min.y * ref.h, ay1 = ref.y + rect.anchor_max.y * ref.h;
  // For a stretched node the pivot sits inside the stretched area.
  const Vec2 area_origin{ax0 + (ax1 - ax0) * rect.pivot.x, ay0 + (ay1 - ay0) * rect.pivot.y};
  // Anchors 0 and 1 across the design frame span -207 to 207, so pivot 0.5 gives 0 before pos is
  // added.
  const Vec2 local = area_origin + rect.pos;
  Transform2D t;
  t.origin = parent_t.apply(local);
  t.scale = parent_t.scale * scale;
  return t;
}

Transform2D Node::world_transform() const { return world_transform_in(parent_reference(), parent_transform()); }

WorldRect Node::world_rect() const {
  const Transform2D t = world_transform();
  const WorldRect l = local_rect();
  return {t.origin.x + l.x * t.scale, t.origin.y + l.y * t.scale, l.w * t.scale, l.h * t.scale};
}

void Node::set_world_position(Vec2 p) {
  const Vec2 current = world_transform().origin;
  const float parent_scale = parent_ ? parent_->world_transform().scale : 1.0f;
  // pos is in the parent's units: under a parent scale of 2, a world move of 10 adds 5.
  rect.pos = rect.pos + (p - current) * (1.0f / parent_scale);
}

float Node::world_alpha() const {
  float a = 1;
  for (const Node* n = this; n; n = n->parent_) a *= n->alpha;
  return a;
}

}  // namespace lumo
