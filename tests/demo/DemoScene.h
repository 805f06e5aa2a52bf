#pragma once
namespace lumo {
class Engine;
}

// A small scene of our own for exercising the script runner and the frontend:
// a counter button, a toggled panel, a stored value and an Arabic label.
void register_demo_scenes(lumo::Engine& engine);
