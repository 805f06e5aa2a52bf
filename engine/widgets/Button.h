#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerTarget.h"

namespace lumo {

class Graphic;

class Button : public Component, public PointerTarget {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> actions;
  void add_action(std::function<void()> fn) { actions.push_back(std::move(fn)); }
  // Runs the actions as a click would (the script runner and tests use it too).
  void click();
  bool pressed() const { return pressed_; }

  void on_pointer_down() override;
  void on_pointer_up() override;
  void on_click() override;
  bool takes_pointer() const override { return true; }
  const char* kind() const override { return "button"; }
  void describe(nlohmann::json& out) const override;

 private:
  bool pressed_ = false;
};

}  // namespace lumo
