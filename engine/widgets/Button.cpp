/*
 * Runs a button's actions on a pointer click or a direct call to click.
 */
#include "engine/widgets/Button.h"

#include <nlohmann/json.hpp>

namespace lumo {

void Button::click() {
  // Checked once, so an action that clears interactable does not stop the later ones.
  if (!interactable || !live()) return;
  auto list = actions;  // an action may rebind the button
  for (auto& a : list)
    if (a) a();
}

void Button::on_pointer_down() { pressed_ = interactable; }
void Button::on_pointer_up() { pressed_ = false; }
void Button::on_click() { click(); }

void Button::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["interactable"] = interactable;
}

}  // namespace lumo
