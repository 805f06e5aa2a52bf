#pragma once
// The look of the game's own chrome (backgrounds, panels, type). The puzzle
// colours come from the configuration's palette instead. The colours are
// the shipped palette's; the high-contrast palette, when the player chooses
// it, takes their place (game/shell/Look), so they are not constants.
#include "engine/core/Math.h"

namespace game::theme {

inline lumo::Color backdrop = lumo::Color::hex("#fbf6ec");       // scene background
inline lumo::Color ink = lumo::Color::hex("#2b2d42");            // main text
inline lumo::Color soft_ink = lumo::Color::hex("#6c6f86");       // secondary text
inline lumo::Color card = lumo::Color::hex("#ffffff");           // panels
inline lumo::Color shade = lumo::Color::hex("#1b1c2bb3");        // behind a modal panel
inline lumo::Color accent = lumo::Color::hex("#f7a531");         // coins, highlights
inline lumo::Color good = lumo::Color::hex("#3fa34d");           // confirm buttons
inline lumo::Color calm = lumo::Color::hex("#4a7bd0");           // neutral buttons
inline lumo::Color warn = lumo::Color::hex("#e0525b");           // quit, cancel
inline lumo::Color pack_row = lumo::Color::hex("#fff4e0");       // a coin pack's row
inline lumo::Color pack_outline = lumo::Color::hex("#f3cf8a");
inline lumo::Color price_tag = lumo::Color::hex("#1f7a3a");      // white on it reads at 5.4:1
inline lumo::Color field = lumo::Color::hex("#f4f1ea");          // a typed field's box
inline lumo::Color field_edge = lumo::Color::hex("#c9c3b5");     // its border
inline lumo::Color placeholder = lumo::Color::hex("#a29d92");    // a field's placeholder
inline lumo::Color instagram = lumo::Color::hex("#c13584");      // the Instagram button, the follow offer
inline lumo::Color facebook = lumo::Color::hex("#3b5998");       // the Facebook button
inline lumo::Color puzzle_card = lumo::Color::hex("#fffdf8");    // a puzzle's cards and boards
inline lumo::Color card_outline = lumo::Color::hex("#e6dcc8");   // a puzzle card's edge
inline lumo::Color empty_word = lumo::Color::hex("#efe8da");     // a word not yet found
inline lumo::Color slot = lumo::Color::hex("#d9cdb8");           // an empty letter slot's dash
inline lumo::Color revealed = lumo::Color::hex("#1f7a3a");       // a letter the help revealed
inline lumo::Color glass = lumo::Color::hex("#ffffffeb");        // the menu's and map's light panels
inline lumo::Color price_well = lumo::Color::hex("#00000033");   // a price's dark well on a button
inline lumo::Color hint_letter = lumo::Color::hex("#00ff00");    // a board letter the help showed
inline lumo::Color item_outline = lumo::Color::hex("#e3d9c6");   // a dragged picture card's edge
inline lumo::Color well_done = lumo::Color::hex("#2f8f46");      // the crossword's line after a solved word
inline lumo::Color hint_card = lumo::Color::hex("#fff4d6");      // a drag step's hint card
inline lumo::Color hint_card_edge = lumo::Color::hex("#f2c46d"); // its border
inline lumo::Color solved_mark = lumo::Color::hex("#dff3e3");    // behind a solved question's answer
inline lumo::Color earned = lumo::Color::hex("#e8f6ea");         // the won panel's badge
inline lumo::Color earned_ink = lumo::Color::hex("#1f6b2c");     // its text

inline constexpr float panel_radius = 26;
inline constexpr float button_radius = 20;
inline constexpr float title_size = 25;
inline constexpr float text_size = 22;

}  // namespace game::theme
