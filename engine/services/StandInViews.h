#pragma once
// The few builders the desktop stand-ins (the simulated advert screen, the
// simulated store's confirm sheet, the share notice) draw their panels with. They live in the
// engine, below the game, so they cannot use the game's own shell builders.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/widgets/Text.h"

namespace lumo::stand_in {

// A child node of `size` at `pos`.
Node& box(Node& parent, const std::string& name, Vec2 pos, Vec2 size);
// A child node holding an Arabic label.
Text& label(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, float font_size,
            Color color);

}  // namespace lumo::stand_in
