#pragma once
// The scattered letters' scene "Game2" and its templates: what an editor
// would have authored (node tree, sizes, colours, bindings). The rules live
// in Manger2.
namespace lumo {
class Engine;
class Node;
}  // namespace lumo

namespace game::scattered_letters {

// A letter costs 10 coins; the wallet knows the letter help by that price.
inline constexpr int kLetterPrice = 10;

void build_game2(lumo::Engine& engine);

// One row of the board: a right-to-left row the controller fills with buttons.
lumo::Node& row_template(lumo::Node& parent);
// One cell of the board, with its Btn2, background, letter and beat.
lumo::Node& button_template(lumo::Node& parent);
// A column of word panels.
lumo::Node& word_box_template(lumo::Node& parent);
// An empty word panel, with its hidden label.
lumo::Node& word_panel_template(lumo::Node& parent);

}  // namespace game::scattered_letters
