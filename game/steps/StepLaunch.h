#pragma once
// The puzzle types the launcher can start. Each type registers the scene it
// plays in and how it takes a step: parse the step's JSON text into its
// class-wide level record and load the pictures it needs. The load returns
// false when the step cannot be played (its scene is then not loaded).
#include <functional>
#include <string>

namespace lumo {
class Engine;
}

namespace game {

class Step;

using LoadLevel = std::function<bool(const Step&, lumo::Engine&)>;

struct StepType {
  std::string scene;
  LoadLevel load_level;
};

// A later registration of the same type replaces the earlier one.
void register_type(int type, std::string scene, LoadLevel load_level);
// Nothing for a type that no puzzle has registered.
const StepType* find_type(int type);
// Forgets every type (tests that bring their own).
void clear_types();

}  // namespace game
