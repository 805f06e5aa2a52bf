#include "game/puzzles/crossword/Game1Scene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/crossword/Crossword.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/PuzzleBar.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/shell/KeyboardPlay.h"
#include "game/shell/Look.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::crossword {

namespace {

// The board's area: 280 units square, as the square side (280 / columns)
// assumes; the controller scales it up for the big boards.
constexpr float kBoard = 280;
constexpr float kStandButton = 58;
constexpr float kStandGap = 8;
constexpr float kClueTop = 388;  // the clue card hangs from here, under the top band
constexpr float kBoardCentre = -42;
// The picture's box at the normal text size.
constexpr float kPictureHeight = 150;

Node& anchored_top(Node& n) {
  n.rect.anchor({0.5f, 1});
  n.rect.pivot = {0.5f, 1};
  return n;
}

// A letter button of the stand; the controller writes its letter.
Btn1& letter_button(Node& row, int slot) {
  puzzle_bar::LetterKey key = puzzle_bar::letter_key(row, "btn" + std::to_string(slot), kStandButton, 32);
  Btn1& b = key.face.node().add<Btn1>();
  b.id = slot;
  b.background = key.face.ref<Image>();
  b.text = key.text.ref<Text>();
  key.button.add_action([&b] { b.tap(); });
  return b;
}

}  // namespace

Node& column_template(Node& parent) {
  Node& n = parent.add_child("column");
  n.rect.size = {40, kBoard};
  Layout& l = n.add<Layout>();
  l.axis = Axis::column;
  l.main_align = Align::center;
  l.cross_align = Align::center;
  return n;
}

Node& square_template(Node& parent) {
  puzzle_bar::LetterSquare cell = puzzle_bar::letter_square(parent, "square", 40);
  Square1& s = cell.node.add<Square1>();
  s.background = cell.face.ref<Image>();
  cell.text.color = Color::white();
  s.text = cell.text.ref<Text>();
  cell.node.add<Animation>();  // the beat of a solved word
  cell.button.add_action([&s] { s.tap(); });
  return cell.node;
}

void build_game1(Engine& e) {
  Node& root = puzzle_bar::scene_root(e, kScene);
  Manger1& m = root.add<Manger1>();
  m.pref_panel_squares = &column_template;
  m.pref_square = &square_template;

  // The band under the shell's title, coins and follow offer.
  m.Top_panel = puzzle_bar::top_band(root).ref<Image>();

  // Where the clue panel will stand, an invitation to begin; the panel covers it once shown.
  ArabicText& invite = ui::label(root, "invite", "المس أي مربع لتختار سؤالاً", {0, 330}, {360, 60}, 21, theme::soft_ink);
  invite.font = FontRole::body;

  // The clue panel hangs under the top band: the clue (or its buy button) on
  // top, the picture below. Without a picture to show it folds up to a strip.
  Image& clue_card = ui::panel(root, "panel_hint", {0, kClueTop}, {392, 236}, theme::card, theme::panel_radius);
  clue_card.shadow = 8;
  Node& clue = clue_card.node();
  clue.rect.pivot = {0.5f, 1};
  m.hint_panel = clue.add<Animation>().ref<Animation>();
  m.clue_card = clue_card.ref<Image>();
  // A larger clue takes more of the card's height, and the picture under it
  // gives that up: the card keeps its place over the board.
  const float grown = look::grown(e, kClueHeight);
  const float picture = kPictureHeight - grown;
  // A soft well where the picture sits (nothing is written on it).
  Image& well = ui::panel(clue, "well", {0, -76 - grown}, {360, picture}, Color::hex("#f6f1e7"), 20);
  anchored_top(well.node());
  well.catch_pointer = false;
  m.picture_well = well.node().ref();
  ArabicText& hint = ui::label(clue, "txt_hint", "", {0, 0}, {368, kClueHeight + grown}, 20, theme::ink);
  anchored_top(hint.node());
  hint.font = FontRole::body;
  hint.bold = true;
  hint.node().add<Animation>();
  m.txt_hint = hint.ref<ArabicText>();
  // After a solved word: what to do next.
  ArabicText& next = ui::label(clue, "txt_next", "أحسنت! اختر كلمة أخرى", {0, -10}, {360, 36}, 21,
                               theme::well_done);
  anchored_top(next.node());
  next.bold = true;
  next.node().add<Animation>();
  next.node().set_active(false);
  m.txt_next = next.ref<ArabicText>();

  Button& buy = ui::button(clue, "btn_hint", "", {0, -40}, {250, 54}, Color::white(), [&m] { m.useCoins(kCluePrice); });
  Node& buy_node = buy.node();
  buy_node.rect.anchor({0.5f, 1});
  Image& buy_face = *buy_node.get<Image>();
  buy_face.sprite = Sprite::d3_square;
  buy_face.corner_radius = 20;
  m.hint_btn_panel = buy_face.ref<Image>();
  ArabicText& buy_text = ui::label(buy_node, "Label", "اكشف السؤال", {30, 3}, {176, 40}, 19, Color::white());
  buy_text.bold = true;
  buy_text.wrap = false;
  puzzle_bar::price_tag(buy_node, {-86, 3}, kCluePrice);
  m.btn_hint = buy_node.ref();

  Node& frame = ui::box(clue, "panel_img", {0, -76 - grown}, {400, picture});
  anchored_top(frame);
  m.img_top = frame.add<Animation>().ref<Animation>();
  Node& shown = ui::box(frame, "top_img", {0, 0}, {220, kPictureHeight});
  shown.scale = picture / kPictureHeight;
  RawImage& image = shown.add<RawImage>();
  image.corner_radius = 18;
  image.catch_pointer = false;
  m.top_img = image.ref<RawImage>();

  // The board: columns laid right to left, as an Arabic reader expects column
  // 0. The controller sizes the card to the grid's shape.
  Image& board_card = ui::panel(root, "board", {0, kBoardCentre}, {kBoard + 14, kBoard + 14}, theme::puzzle_card, 22);
  board_card.shadow = 8;
  m.board_card = board_card.ref<Image>();
  Node& squares = ui::box(board_card.node(), "panel_squares_base", {0, 0}, {kBoard, kBoard});
  Layout& columns = squares.add<Layout>();
  columns.axis = Axis::row;
  columns.right_to_left = true;
  columns.main_align = Align::center;
  m.panel_squares_base = squares.ref();

  // The stand: ten letters in two rows of five, slot 0 at the top right.
  Node& stand = ui::box(root, "stand", {0, -294}, {5 * kStandButton + 4 * kStandGap, 2 * kStandButton + kStandGap});
  Layout& rows = stand.add<Layout>();
  rows.axis = Axis::column;
  rows.spacing = kStandGap;
  m.stand_btn = stand.add<Animation>().ref<Animation>();
  KeyboardPlay& keys = root.add<KeyboardPlay>();
  for (int r = 0; r < 2; ++r) {
    Node& row = ui::box(stand, "row" + std::to_string(r), {0, 0}, {stand.rect.size.x, kStandButton});
    Layout& l = row.add<Layout>();
    l.right_to_left = true;
    l.spacing = kStandGap;
    for (int k = 0; k < 5; ++k) {
      Btn1& b = letter_button(row, r * 5 + k);
      b.manger = m.ref<Manger1>();
      m.btns.push_back(b.ref<Btn1>());
      // A typed letter presses the first free button that shows it.
      keys.add_letter(*b.node().get<Button>(), {}, [&b] { return !b.isBtnClicked; });
    }
  }
  keys.on_erase = [&m] { m.eraseLast(); };
  keys.on_move = [&m](int step) { m.moveQuestion(step); };

  // The bottom bar: leave on the left, the letter and video helps on the right.
  puzzle_bar::quit_button(root);
  puzzle_bar::HelpPanel helps =
      puzzle_bar::help_panel(root, kLetterPrice, [&m] { m.useCoins(kLetterPrice); }, [&m] { m.useVideo(); });
  Node& help_node = helps.face.node();
  m.help_panel = help_node.add<Animation>().ref<Animation>();
  m.panel_help = helps.face.ref<Image>();
  m.btn_char = helps.letter.ref<Button>();
  m.btn_video = helps.video.ref<Button>();

  // Nothing of the question shows until the player chooses one.
  stand.set_active(false);
  frame.set_active(false);
  clue.set_active(false);
  help_node.set_active(false);
  buy_node.set_active(false);
}

}  // namespace game::crossword
