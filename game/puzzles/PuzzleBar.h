#pragma once
// The bar at the foot of every puzzle scene: the quit button on the left and
// the help panel on the right (a letter for coins, or a video), built the
// same way in every puzzle so that the player finds them where they expect.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace game::puzzle_bar {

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

}  // namespace game::puzzle_bar
