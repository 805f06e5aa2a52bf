#pragma once
// The sorting game's scene "Game7" and its templates: what an editor would
// have authored (node tree, sizes, colours, bindings). The rules live in Manger7.
namespace lumo {
class Engine;
class Node;
}  // namespace lumo

namespace game::sorting {

void build_game7(lumo::Engine& engine);

// One group area: its card, its number, its collider and its places.
lumo::Node& park_template(lumo::Node& parent);
// One item: a card with a picture or a text, its lock mark and collider.
lumo::Node& item_template(lumo::Node& parent);

}  // namespace game::sorting
