#pragma once
// Builders for the pieces every scene of the game is made of, so that panels,
// buttons and labels look the same everywhere.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game::ui {

// An empty node at pos with size (anchored at the parent's centre).
lumo::Node& box(lumo::Node& parent, const std::string& name, lumo::Vec2 pos, lumo::Vec2 size);

// A filled, rounded rectangle.
lumo::Image& panel(lumo::Node& parent, const std::string& name, lumo::Vec2 pos, lumo::Vec2 size,
                   lumo::Color color, float radius = 0);

// An Arabic label.
lumo::ArabicText& label(lumo::Node& parent, const std::string& name, const std::string& text, lumo::Vec2 pos,
                        lumo::Vec2 size, float font_size, lumo::Color color);

// A rounded button with a centred label child named "Label".
lumo::Button& button(lumo::Node& parent, const std::string& name, const std::string& text, lumo::Vec2 pos,
                     lumo::Vec2 size, lumo::Color face, std::function<void()> action);

// A full-screen shade that blocks what lies under it, holding a centred card
// of `card_size` named "Card". Returns the shade (the node to show and hide),
// hidden. It is a Dialog: it draws over the top row and the tips, over the
// dialogs opened before it, and only the top one dims the screen.
lumo::Node& modal(lumo::Node& parent, const std::string& name, lumo::Vec2 card_size);
lumo::Node& card_of(lumo::Node& modal);
// The button that Enter presses while this modal is the top dialog.
void set_main_button(lumo::Node& modal, lumo::Button& button);

// A small round coin drawn by code, for counters and prices.
lumo::Node& coin_icon(lumo::Node& parent, const std::string& name, lumo::Vec2 pos, float size);

}  // namespace game::ui
