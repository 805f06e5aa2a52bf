#pragma once
namespace lumo {
class Engine;
}

// A still screen of our own that shows every kind of thing the renderer draws, for
// looking at and for the renderer's tests: the scene "Visual".
void register_visual_scene(lumo::Engine& engine);
