#pragma once
// An element of the scene tree: a name, an active flag, ordered children, a
// rectangle placed in its parent's rectangle, and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lumo {

class Canvas;
class Component;
class Engine;
class Layout;

// Where a node sits inside its parent. With anchor_min == anchor_max the node
// has a fixed `size` and its pivot sits at `pos` from the anchor point; with
// anchors apart it stretches over that part of the parent and `size` is added
// to the stretched size (negative values inset it).
struct RectTransform {
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pos{0, 0};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // Stretch over the whole parent, inset by `inset` on every side.
  void fill(float inset = 0) {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    pos = {0, 0};
    size = {-2 * inset, -2 * inset};
  }
  void anchor(Vec2 a) { anchor_min = anchor_max = a; }
};

// Position and uniform scale of a node's local frame (origin at its pivot).
struct Transform2D {
  Vec2 origin{0, 0};
  float scale = 1;
  Vec2 apply(Vec2 local) const { return origin + local * scale; }
  Vec2 inverse(Vec2 world) const { return (world - origin) * (1.0f / scale); }
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  explicit Node(std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  RectTransform rect;
  float scale = 1;     // uniform, applies to the node and its children
  float alpha = 1;     // opacity multiplier for the node and its children
  bool clip_children = false;  // children draw and take the pointer only inside this rect
  // Drawn, with its children, as one picture that is kept while it looks the
  // same: for a widget that moves about whole (a step button on the scrolling
  // map). It lands on whole pixels.
  bool keep_as_picture = false;

  // --- tree ---
  Node* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  size_t child_count() const { return children_.size(); }
  Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  Node* find_child(std::string_view child_name) const;  // direct child, first of that name
  Node& add_child(std::string child_name);
  void set_parent(Node& new_parent);
  size_t sibling_index() const;
  void set_sibling_index(size_t index);
  bool is_root() const { return parent_ == nullptr; }
  Node& root();
  Ref<Node> ref() { return Ref<Node>(shared_from_this()); }

  // --- activity ---
  bool active_self() const { return active_; }
  bool active_in_tree() const;
  void set_active(bool active);
  // Destroyed at the end of this frame; until then still addressable.
  void destroy();
  bool destroy_pending() const;  // this node or an ancestor is going

  // --- components ---
  template <class T, class... Args>
  T& add(Args&&... args);
  template <class T>
  T* get() const;
  template <class T>
  T* get_in_children() const;  // this node first, then depth first
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // --- geometry ---
  WorldRect local_rect() const;  // in the node's own frame (pivot at the origin)
  Vec2 local_size() const;
  Transform2D world_transform() const;
  WorldRect world_rect() const;
  // The same three from what a walk down the tree already has: the rectangle
  // the node's anchors refer to (its parent's local_rect(), or a root's own
  // reference) and the parent's world transform. Each call above climbs to
  // the root; a walk that passes these down stays linear.
  Vec2 local_size_in(const WorldRect& ref) const;
  WorldRect local_rect_in(const WorldRect& ref) const;
  Transform2D world_transform_in(const WorldRect& ref, const Transform2D& parent_t) const;
  // What a walk starts a root (or any node) with.
  WorldRect anchor_reference() const { return parent_reference(); }
  Transform2D parent_transform() const;
  Vec2 world_position() const { return world_transform().origin; }
  void set_world_position(Vec2 p);
  float world_alpha() const;

  // Debug guard: a walk over the children must not see the list change.
  struct WalkGuard {
    explicit WalkGuard(const Node& n) : node(n) { ++node.walking_; }
    ~WalkGuard() { --node.walking_; }
    const Node& node;
  };

 private:
  friend class Engine;
  friend class Component;
  void attach_component(std::shared_ptr<Component> c);
  void check_not_walking(const char* what) const;
  // The rectangle that this node's anchors refer to, in the parent's frame.
  WorldRect parent_reference() const;
  void propagate_enable(bool enable);

  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  bool active_ = true;
  bool destroy_pending_ = false;
  bool kept_alive_ = false;
  mutable int walking_ = 0;
  // Every frame asks every node for these two; they are noted as they come.
  Canvas* canvas_ = nullptr;
  Layout* layout_ = nullptr;
};

}  // namespace lumo

#include "engine/core/Component.h"

namespace lumo {

template <class T, class... Args>
T& Node::add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  T& ref = *c;
  attach_component(std::move(c));
  return ref;
}

template <class T>
T* Node::get() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

// The first canvas and layout, without searching the components.
template <>
Canvas* Node::get<Canvas>() const;
template <>
Layout* Node::get<Layout>() const;

template <class T>
T* Node::get_in_children() const {
  if (auto* t = get<T>()) return t;
  for (const auto& ch : children_)
    if (auto* t = ch->get_in_children<T>()) return t;
  return nullptr;
}

}  // namespace lumo
