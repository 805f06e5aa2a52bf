#pragma once
// The crossword's scene "Game1" and its templates: what an editor would have
// authored (node tree, sizes, colours, bindings). The rules live in Manger1.
namespace lumo {
class Engine;
class Node;
}  // namespace lumo

namespace game::crossword {

// The clue's price; the letter costs 10, and the wallet tells the two apart by the amount.
inline constexpr int kCluePrice = 20;
inline constexpr int kLetterPrice = 10;

void build_game1(lumo::Engine& engine);

// One column of the board: a column layout the controller fills with squares.
lumo::Node& column_template(lumo::Node& parent);
// One board cell, with its Square1, background and letter.
lumo::Node& square_template(lumo::Node& parent);

}  // namespace game::crossword
