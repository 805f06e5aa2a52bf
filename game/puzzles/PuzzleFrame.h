#pragma once
// What every puzzle scene has around its board: the band under the shell's
// top row, and the bottom bar with the quit button at the left and the help
// panel at the right (a paid help with its price, and the video), so that
// leaving and asking for help look and sit the same in every type.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace game::puzzle_frame {

// The shell, the scene's camera over the game's backdrop and the scene's
// root `name` ("Game1"), a canvas over the whole screen seen by that camera.
lumo::Node& scene_root(lumo::Engine& engine, const std::string& name);

// "Top_panel": the band under the shell's title, coins and follow offer, to
// be painted in the palette's top colour.
lumo::Image& top_band(lumo::Node& root);

// The price as the help buttons show it: a coin and the amount.
void price_tag(lumo::Node& parent, lumo::Vec2 pos, int amount);

// "btn_quit": opens the base controller's quit panel.
lumo::Button& quit_button(lumo::Node& root);

struct HelpPanel {
  lumo::Image& panel;   // "panel_help", to be painted in the palette's help colour
  lumo::Button& coins;  // "btn_char"
  lumo::Button& video;  // "btn_video"
};

// "panel_help": the paid help named `label` at `price` coins, and the video.
HelpPanel help_panel(lumo::Node& root, const std::string& label, int price, std::function<void()> on_coins,
                     std::function<void()> on_video);

}  // namespace game::puzzle_frame
