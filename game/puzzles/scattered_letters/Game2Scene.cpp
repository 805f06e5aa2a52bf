#include "game/puzzles/scattered_letters/Game2Scene.h"

#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/scattered_letters/ScatteredLetters.h"
#include "game/puzzles/PuzzleBar.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/ScatteredKeys.h"
#include "game/puzzles/scattered_letters/Panel_word.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::scattered_letters {

namespace {

// The board's area: seven buttons of 50 across and six down, with room
// above for the picture and two columns of word panels.
constexpr float kBoardW = 350;
constexpr float kBoardH = 300;
constexpr float kBoardY = -192;
constexpr float kWordsTop = 206;
constexpr float kPictureY = 290;

}  // namespace

Node& row_template(Node& parent) {
  Node& n = parent.add_child("row");
  n.rect.size = {kBoardW, 50};
  Layout& l = n.add<Layout>();
  l.axis = Axis::row;
  l.right_to_left = true;  // cell 0 of a row is its rightmost, where an Arabic reader starts
  l.main_align = Align::center;
  l.cross_align = Align::center;
  return n;
}

Node& button_template(Node& parent) {
  Node& n = parent.add_child("btn");
  n.rect.size = {45, 45};
  Btn2& b = n.add<Btn2>();
  Image& bg = n.add_child("bg").add<Image>();
  bg.node().rect.fill();
  bg.color = Color::white();
  bg.sprite = Sprite::d3_square;
  bg.corner_radius = 12;
  bg.shadow = 3;
  bg.catch_pointer = false;
  b.background = bg.ref<Image>();
  // The beat of a chosen letter swells the face and its letter, never the
  // cell the pointer finds: a swollen cell would catch a drag meant for the
  // corner beside it.
  b.anim = bg.node().add<Animation>().ref<Animation>();
  ArabicText& t = bg.node().add_child("text").add<ArabicText>();
  t.node().rect.fill();
  t.node().rect.pos = {0, 2};  // the raised edge takes the lower few units
  t.bold = true;
  t.wrap = false;
  t.color = theme::ink;
  b.text = t.ref<Text>();
  return n;
}

Node& word_box_template(Node& parent) {
  Node& n = parent.add_child("Panel_box_words");
  n.rect.size = {200, 40};
  Layout& l = n.add<Layout>();
  l.axis = Axis::column;
  l.main_align = Align::start;
  l.cross_align = Align::center;
  return n;
}

Node& word_panel_template(Node& parent) {
  Image& face = ui::panel(parent, "Panel_word", {0, 0}, {60, game::Panel_word::kHeight}, theme::empty_word, 14);
  face.catch_pointer = false;
  Node& n = face.node();
  game::Panel_word& p = n.add<game::Panel_word>();
  p.background = face.ref<Image>();
  ArabicText& t = ui::label(n, "text", "", {0, 1}, {0, 0}, 22, theme::ink);
  t.node().rect.fill();
  t.node().rect.pos = {0, 1};
  t.bold = true;
  t.wrap = false;
  t.shrink_to_fit = true;
  p.text = t.ref<ArabicText>();
  return n;
}

void build_game2(Engine& e) {
  Node& root = puzzle_bar::scene_root(e, kScene);
  Manger2& m = root.add<Manger2>();
  add_scattered_keys(root, m);
  m.pref_panel_btns = &row_template;
  m.pref_btn = &button_template;
  m.Panel_box_words = &word_box_template;
  m.Panel_word = &word_panel_template;

  // The band under the shell's title, coins and follow offer.
  puzzle_bar::top_band(root);

  // The picture of the step's theme.
  Node& frame = ui::box(root, "panel_img", {0, kPictureY}, {400, 150});
  frame.add<Animation>().play("pop");
  RawImage& picture = ui::box(frame, "img", {0, 0}, {220, 150}).add<RawImage>();
  picture.corner_radius = 18;
  picture.catch_pointer = false;
  m.img = picture.ref<RawImage>();

  // The two word boxes side by side, the first on the right.
  Node& words = ui::box(root, "Panel_qus_squares", {0, kWordsTop}, {410, 240});
  words.rect.pivot = {0.5f, 1};
  Layout& boxes = words.add<Layout>();
  boxes.axis = Axis::row;
  boxes.right_to_left = true;
  boxes.cross_align = Align::start;
  m.Panel_qus_squares = words.ref();

  // The board, its rows top to bottom.
  Image& board = ui::panel(root, "board", {0, kBoardY}, {kBoardW + 16, kBoardH + 16}, theme::puzzle_card, 22);
  board.shadow = 8;
  Node& rows = ui::box(board.node(), "panel_btns_base", {0, 0}, {kBoardW, kBoardH});
  Layout& column = rows.add<Layout>();
  column.axis = Axis::column;
  column.main_align = Align::center;
  column.cross_align = Align::center;
  m.panel_btns_base = rows.ref();
  m.board = board.ref<Image>();

  // The bottom bar: leave on the left, the letter and video helps on the right.
  puzzle_bar::quit_button(root);
  puzzle_bar::HelpPanel helps = puzzle_bar::help_panel(root, kLetterPrice, [&m] { m.useCoins(); }, [&m] { m.useVideo(); });
  m.panel_help = helps.face.ref<Image>();
  m.btn_char = helps.letter.ref<Button>();
  m.btn_video = helps.video.ref<Button>();
}

}  // namespace game::scattered_letters
