#pragma once
// The look of the game's own chrome (backgrounds, panels, type). The puzzle
// colours come from the configuration's palette instead.
#include "engine/core/Math.h"

namespace game::theme {

inline const lumo::Color backdrop = lumo::Color::hex("#fbf6ec");       // scene background
inline const lumo::Color ink = lumo::Color::hex("#2b2d42");            // main text
inline const lumo::Color soft_ink = lumo::Color::hex("#6c6f86");       // secondary text
inline const lumo::Color card = lumo::Color::hex("#ffffff");           // panels
inline const lumo::Color shade = lumo::Color::hex("#1b1c2bb3");        // behind a modal panel
inline const lumo::Color accent = lumo::Color::hex("#f7a531");         // coins, highlights
inline const lumo::Color good = lumo::Color::hex("#3fa34d");           // confirm buttons
inline const lumo::Color calm = lumo::Color::hex("#4a7bd0");           // neutral buttons
inline const lumo::Color warn = lumo::Color::hex("#e0525b");           // quit, cancel
inline const lumo::Color pack_row = lumo::Color::hex("#fff4e0");       // a coin pack's row
inline const lumo::Color pack_outline = lumo::Color::hex("#f3cf8a");
inline const lumo::Color price_tag = lumo::Color::hex("#1f7a3a");      // white on it reads at 5.4:1

inline constexpr float panel_radius = 26;
inline constexpr float button_radius = 20;
inline constexpr float title_size = 25;
inline constexpr float text_size = 22;

}  // namespace game::theme
