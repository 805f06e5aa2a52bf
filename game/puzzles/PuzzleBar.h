#pragma once
// The bottom bar every puzzle scene shows: the quit button on the left and
// the help panel on the right (a paid help with its price, and the video),
// plus the price tag the paid buttons carry.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace game::puzzle_bar {

// A coin and the amount, as the paid buttons show their price.
void price_tag(lumo::Node& parent, lumo::Vec2 pos, int amount);

// "خروج": opens the base controller's quit panel.
lumo::Button& quit_button(lumo::Node& root);

struct HelpBar {
  lumo::Image& panel;  // "panel_help"
  lumo::Button& paid;  // "btn_char"
  lumo::Button& video; // "btn_video"
};
// The help panel with the paid help (its label and price) and the video.
HelpBar help_bar(lumo::Node& root, const std::string& paid_label, int price, std::function<void()> paid,
                 std::function<void()> video);

}  // namespace game::puzzle_bar
