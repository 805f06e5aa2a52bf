#pragma once
// The pieces every puzzle scene shares on and around its board: the scene's
// root and the band under the shell's top row, the bottom bar (leave on the
// left, the letter and video helps on the right), the coin price tag the
// help buttons carry, a raised letter key for the letter buttons and a
// letter square for the board. One builder each, so that every type looks
// and behaves alike.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game::puzzle_bar {

// Where the bar sits on the 414 x 896 frame, and how tall it is: the space
// above -372 is the scene's.
inline constexpr float kBarY = -404;
inline constexpr float kBarHeight = 64;

// The scene's camera over the game's backdrop and the scene's root `name`
// ("Game1"), a canvas over the whole screen seen by that camera. The shell
// is already there: the game builds it before every scene (game/Game.cpp).
lumo::Node& scene_root(lumo::Engine& engine, const std::string& name);

// "Top_panel": the band under the shell's title, coins and follow offer, to
// be painted in the palette's top_panel colour.
lumo::Image& top_band(lumo::Node& root);

// A coin and the amount, as the help buttons show their price.
void price_tag(lumo::Node& parent, lumo::Vec2 pos, int amount);

// "خروج" at the bottom left: opens the base controller's quit panel.
lumo::Button& quit_button(lumo::Node& parent);

// The help panel at the bottom right: the letter help for `letter_price`
// coins ("btn_char", "كشف حرف") and the video help ("btn_video", "شاهد فيديو").
// Each says what it does; a type whose paid help is not a letter names it in
// `label`. A puzzle sets their `interactable` off while they could do
// nothing (no square or slot to fill), and they show as resting.
struct HelpPanel {
  lumo::Image& face;  // takes the palette's help_panel colour
  lumo::Button& letter;
  lumo::Button& video;
};
HelpPanel help_panel(lumo::Node& parent, int letter_price, std::function<void()> use_coins,
                     std::function<void()> use_video, const std::string& label = "كشف حرف");

// A white raised key of `side` units with its letter label ("text") centred
// above the raised edge. The caller binds the button and writes the letter.
struct LetterKey {
  lumo::Image& face;
  lumo::Button& button;
  lumo::ArabicText& text;
};
LetterKey letter_key(lumo::Node& parent, const std::string& name, float side, float font_size);

// A board square of `side` units: a button, its face ("bg", a little inside
// the cell so that neighbours read as separate tiles) and its letter
// ("text", on one line, centred above the raised edge). The caller adds its
// square component and binds the button.
struct LetterSquare {
  lumo::Node& node;
  lumo::Button& button;
  lumo::Image& face;
  lumo::ArabicText& text;
};
LetterSquare letter_square(lumo::Node& parent, const std::string& name, float side);

}  // namespace game::puzzle_bar
