#include "game/puzzles/question_segments/Game6Scene.h"

#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/question_segments/QuestionSegments.h"
#include "game/puzzles/PuzzleBar.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/question_segments/SegmentKeys.h"
#include "game/puzzles/question_segments/Panel_qus_item.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::question_segments {

namespace {

// The band of questions under the top row, room for three panels a column.
constexpr float kQuestionsTop = 362;
constexpr float kQuestionsWidth = 396;
constexpr float kPanelHeight = 90;
constexpr float kPanelGap = 4;
// The selection line between the questions and the board.
constexpr float kSelectionY = 52;
// The board hangs from just under the selection line, so a small board
// leaves its free space at the bottom, clear of everything.
constexpr float kBoardTop = 20;
constexpr float kBoardWidth = 404;
constexpr float kBoardPadding = 8;
constexpr float kRowHeight = 52;
constexpr float kRowGap = 8;
constexpr float kSegmentGap = 6;
// A segment never grows wider than this, however few share its row.
constexpr float kWidestSegment = 132;

}  // namespace

Node& column_template(Node& parent) {
  Node& n = parent.add_child("column");
  n.rect.size = {parent.rect.size.x, parent.rect.size.y};
  Layout& l = n.add<Layout>();
  l.axis = Axis::column;
  l.main_align = Align::start;
  l.spacing = kPanelGap;
  return n;
}

Node& question_template(Node& parent) {
  const float w = parent.rect.size.x;
  Image& card = ui::panel(parent, "qus", {0, 0}, {w, kPanelHeight}, theme::card, 18);
  card.shadow = 4;
  Node& n = card.node();
  Panel_qus_item& item = n.add<Panel_qus_item>();
  ArabicText& q = ui::label(n, "text_qus", "", {0, 19}, {w - 16, 50}, w > 300 ? 18 : 15, theme::ink);
  q.font = FontRole::body;
  item.text_qus = q.ref<ArabicText>();
  // The solved mark sits behind the answer, so it is made first.
  Image& mark = ui::panel(n, "Panel_Text_ans", {0, -25}, {w - 20, 30}, theme::solved_mark, 15);
  mark.catch_pointer = false;
  mark.node().set_active(false);
  item.Panel_Text_ans = mark.node().ref();
  ArabicText& a = ui::label(n, "text_ans", "", {0, -24}, {w - 28, 28}, 20, theme::soft_ink);
  a.bold = true;
  a.wrap = false;
  a.shrink_to_fit = true;
  // The mask and the half answer open with neutral characters or end with
  // them: the line is still read right to left.
  a.right_to_left = true;
  item.text_ans = a.ref<ArabicText>();
  return n;
}

Node& row_template(Node& parent) {
  Node& n = parent.add_child("row");
  n.rect.size = {kBoardWidth - 2 * kBoardPadding, kRowHeight};
  Layout& l = n.add<Layout>();
  l.right_to_left = true;
  l.spacing = kSegmentGap;
  return n;
}

Node& segment_template(Node& parent) {
  puzzle_bar::LetterKey key = puzzle_bar::letter_key(parent, "btn", kRowHeight, 25);
  Node& n = key.face.node();
  // The widest a segment gets; the board narrows it to share its row.
  n.rect.size.x = kWidestSegment;
  key.face.corner_radius = 14;
  Btn6& b = n.add<Btn6>();
  b.background = key.face.ref<Image>();
  b.button = key.button.ref<Button>();
  // A long piece shrinks to stay on one line inside its key.
  ArabicText& t = key.text;
  t.node().rect.fill(5);
  t.node().rect.pos = {0, 3};
  t.wrap = false;
  t.shrink_to_fit = true;
  b.artext = t.ref<ArabicText>();
  b.text = t.ref<Text>();
  key.button.add_action([&b] { b.click(); });
  return n;
}

void build_game6(Engine& e) {
  Node& root = puzzle_bar::scene_root(e, kScene);
  Manger6& m = root.add<Manger6>();
  add_segment_keys(root, m);
  m.pref_panel_qus_stand = &column_template;
  m.pref_panel_qus = &question_template;
  m.pref_panel_btns = &row_template;
  m.pref_btn = &segment_template;

  m.Top_panel = puzzle_bar::top_band(root).ref<Image>();

  // The questions: one column across the width, or two side by side with the first at the right.
  const float questions_height = 3 * kPanelHeight + 2 * kPanelGap;
  Node& questions = ui::box(root, "panel_qus_base", {0, kQuestionsTop - questions_height / 2},
                            {kQuestionsWidth, questions_height});
  Layout& columns = questions.add<Layout>();
  columns.axis = Axis::row;
  columns.right_to_left = true;
  columns.spacing = 8;
  columns.cross_align = Align::start;
  m.panel_qus_base = questions.ref();

  // The selection line: the segments tapped so far, and the button that drops them.
  Image& strip = ui::panel(root, "selection", {0, kSelectionY}, {kBoardWidth, 52}, theme::puzzle_card, 26);
  strip.shadow = 5;
  Node& strip_node = strip.node();
  Text& line = strip_node.add_child("select_text").add<Text>();
  line.node().rect.pos = {38, 1};
  line.node().rect.size = {314, 46};
  line.font_size = 25;
  line.bold = true;
  line.wrap = false;
  line.shrink_to_fit = true;
  line.color = theme::ink;
  // Built in tap order with a space before every segment: read right to
  // left, the first segment tapped shows at the right.
  line.right_to_left = true;
  m.select_text = line.ref<Text>();
  Button& clear = ui::button(strip_node, "btn_remove", "مسح", {-160, 0}, {72, 44}, theme::warn, [&m] { m.removeSelect(); });
  clear.node().get<Image>()->sprite = Sprite::d3_square;
  Text& clear_label = *clear.node().find_child("Label")->get<Text>();
  clear_label.font_size = 18;
  clear_label.wrap = false;
  clear.node().set_active(false);
  m.btn_remove = clear.node().ref();

  // The board of segments, its rows from the top.
  Image& board = ui::panel(root, "panel_btns_base", {0, kBoardTop}, {kBoardWidth, 2 * kBoardPadding}, theme::puzzle_card, 22);
  board.shadow = 8;
  board.catch_pointer = false;
  Node& board_node = board.node();
  board_node.rect.pivot = {0.5f, 1};
  Layout& rows = board_node.add<Layout>();
  rows.axis = Axis::column;
  rows.fit = true;
  rows.spacing = kRowGap;
  rows.padding = {kBoardPadding, kBoardPadding, kBoardPadding, kBoardPadding};
  m.panel_btns_base = board_node.ref();

  puzzle_bar::quit_button(root);
  puzzle_bar::HelpPanel helps =
      puzzle_bar::help_panel(root, kHelpPrice, [&m] { m.useCoins(); }, [&m] { m.useVideo(); }, "تلميح");
  m.panel_help = helps.face.ref<Image>();
}

}  // namespace game::question_segments
