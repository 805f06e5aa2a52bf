#pragma once
// The four pictures' scene "Game4" and its answer-square template: what an
// editor would have authored (node tree, sizes, colours, bindings). The
// rules live in Manger4.
namespace lumo {
class Engine;
class Node;
}  // namespace lumo

namespace game::four_pictures {

// The letter help's price.
inline constexpr int kLetterPrice = 10;
// The side of a picture on screen, in units; the compiler draws the cards
// at this many pixels, so that they show crisp on the design frame.
inline constexpr int kPictureSide = 170;

void build_game4(lumo::Engine& engine);

// One answer square, with its Square4, background ("bg") and letter ("text").
lumo::Node& square_template(lumo::Node& parent);

}  // namespace game::four_pictures
