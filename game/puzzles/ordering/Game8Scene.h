#pragma once
// The ordering game's scene "Game8" and its templates: what an editor would
// have authored (node tree, sizes, colours, bindings). The rules live in Manger8.
namespace lumo {
class Engine;
class Node;
}  // namespace lumo

namespace game::ordering {

void build_game8(lumo::Engine& engine);

// Where an item waits: an empty place in the left column.
lumo::Node& holder_template(lumo::Node& parent);
// One numbered slot of the right column, with its collider.
lumo::Node& slot_template(lumo::Node& parent);
// One item: a card with a picture or a text, its lock mark and collider.
lumo::Node& item_template(lumo::Node& parent);

}  // namespace game::ordering
