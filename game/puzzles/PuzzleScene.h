#pragma once
// The frame every puzzle scene is built in, the same way in each: the shell,
// the camera and the scene's root, and the band under the shell's top row.
// The bar at the foot is in PuzzleBar.h.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/widgets/Image.h"

namespace game::puzzle_scene {

// Brings the shell, makes the camera and returns the scene's root, named
// after the scene, filling the screen on its own canvas.
lumo::Node& root(lumo::Engine& engine, const std::string& scene);

// The white band under the shell's title, coins and follow offer.
lumo::Image& top_band(lumo::Node& root);

}  // namespace game::puzzle_scene
