#pragma once
// What every scene of the game stands on: its camera (fitted to the design
// frame), a canvas root filling the view, and the shared three-colour
// background painted by the base controller's material.
#include <string>

#include "engine/core/Math.h"

namespace lumo {
class Engine;
class Node;
class Camera;
}  // namespace lumo

namespace game {

struct SceneFrame {
  lumo::Camera& camera;  // the scene's main camera
  lumo::Node& canvas;    // the canvas root, named after the scene
};

// ui_camera: the canvas gets a camera of its own that never moves, so that a
// pan of the main camera leaves the scene's widgets where they are.
SceneFrame build_scene_frame(lumo::Engine& engine, const std::string& scene, bool ui_camera = false);

// Soft shapes over the background, the same on every scene.
void add_backdrop_decor(lumo::Node& canvas);

}  // namespace game
