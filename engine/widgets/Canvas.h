#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumo {

class Camera;

// Put on a root node: its children are laid out over what the camera sees and
// follow the camera. Without a camera the main camera of the scene is used,
// and without one of those the design frame at the origin.
// Put on a node below a root, it makes that subtree a layer of its own: it is
// drawn, and takes the pointer, at its own sort order among all layers (a
// dialog over every other root's chrome), seen through its root's camera.
class Canvas : public Component {
 public:
  Ref<Camera> camera;
  int sort_order = 0;  // higher draws on top
  const char* kind() const override { return "canvas"; }
};

}  // namespace lumo
