#pragma once
// The question-segments scene "Game6" and its templates: what an editor
// would have authored (node tree, sizes, colours, bindings). The rules live
// in Manger6.
namespace lumo {
class Engine;
class Node;
}  // namespace lumo

namespace game::question_segments {

void build_game6(lumo::Engine& engine);

// A column of question panels, as wide as its parent until the controller says otherwise.
lumo::Node& column_template(lumo::Node& parent);
// One question panel (a Panel_qus_item), as wide as its column.
lumo::Node& question_template(lumo::Node& parent);
// One row of segments, laid from its right end.
lumo::Node& row_template(lumo::Node& parent);
// One segment (a Btn6 with its button, face and label).
lumo::Node& segment_template(lumo::Node& parent);

}  // namespace game::question_segments
