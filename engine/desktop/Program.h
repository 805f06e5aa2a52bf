#pragma once
// The lumo program: command-line flags, then either the desktop window or the
// headless script runner, around the scenes that `register_scenes` adds.
#include <functional>
#include <string>

namespace lumo {

class Engine;

int run_program(int argc, char** argv, const std::function<void(Engine&)>& register_scenes,
                const std::string& first_scene);

}  // namespace lumo
