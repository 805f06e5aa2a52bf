#pragma once
// What every puzzle scene is framed by, built the same way in each so that
// the player finds things where they expect them: the shell, the camera and
// the scene's root, the band under the shell's top row, and the bar at the
// foot with the quit button on the left and the help panel on the right (a
// letter for coins, or a video).
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace game::puzzle_scene {

// Brings the shell, makes the camera and returns the scene's root, named
// after the scene, filling the screen on its own canvas.
lumo::Node& root(lumo::Engine& engine, const std::string& scene);

// The white band under the shell's title, coins and follow offer.
lumo::Image& top_band(lumo::Node& root);

// Opens the base controller's quit panel.
lumo::Button& quit_button(lumo::Node& root);

struct HelpPanel {
  lumo::Image* panel = nullptr;  // "panel_help", painted by the puzzle
  lumo::Button* letter = nullptr;  // "btn_char"
  lumo::Button* video = nullptr;   // "btn_video"
};
HelpPanel help_panel(lumo::Node& root, int letter_price, std::function<void()> on_letter,
                     std::function<void()> on_video);

// A coin and the amount, as the paid buttons show their price.
void price_tag(lumo::Node& parent, lumo::Vec2 pos, int amount);

}  // namespace game::puzzle_scene
