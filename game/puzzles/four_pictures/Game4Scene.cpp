#include "game/puzzles/four_pictures/Game4Scene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/four_pictures/FourPictures.h"
#include "game/puzzles/PuzzleBar.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/puzzles/four_pictures/Square4.h"
#include "game/shell/KeyboardPlay.h"
#include "game/shell/Manger_base.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::four_pictures {

namespace {

// The two-by-two frame: four frames of `kFrame` around the pictures, `kGap`
// apart, on a card with a `kMargin` rim.
constexpr float kFrame = kPictureSide + 10;
constexpr float kGap = 8;
constexpr float kMargin = 6;
constexpr float kCard = 2 * kFrame + kGap + 2 * kMargin;
constexpr float kCardY = 172;

constexpr float kRowY = -74;
constexpr float kKey = 58;
constexpr float kKeyGap = 8;
constexpr int kKeysPerRow = kButtons / 2;
constexpr float kKeysY = -214;

}  // namespace

Node& square_template(Node& parent) {
  puzzle_bar::LetterSquare cell = puzzle_bar::letter_square(parent, "square", 50);
  Square4& s = cell.node.add<Square4>();
  cell.face.sprite = Sprite::d3_square;
  s.background = cell.face.ref<Image>();
  s.text = cell.text.ref<Text>();
  // A new square looks as an emptied one does.
  s.set_color(Manger_base::instance ? Manger_base::instance->black : theme::ink);
  cell.button.add_action([&s] { s.click(true); });
  return cell.node;
}

void build_game4(Engine& e) {
  Node& root = puzzle_bar::scene_root(e, kScene);
  Manger4& m = root.add<Manger4>();
  m.Square4 = &square_template;

  // The four pictures, in reading order: the first at the top right.
  Image& card = ui::panel(root, "pictures", {0, kCardY}, {kCard, kCard}, theme::puzzle_card, 28);
  card.shadow = 8;
  Ref<Image>* frames[4] = {&m.panel_img1, &m.panel_img2, &m.panel_img3, &m.panel_img4};
  const float offset = (kFrame + kGap) / 2;
  for (int k = 0; k < 4; ++k) {
    const Vec2 pos{k % 2 == 0 ? offset : -offset, k < 2 ? offset : -offset};
    // The frame is the configuration's ColorA (repainted with it by value), hidden by its picture.
    Image& frame = ui::panel(card.node(), "panel_img" + std::to_string(k + 1), pos, {kFrame, kFrame},
                             Color::hex("#f6b042"), 24);
    frame.catch_pointer = false;
    *frames[k] = frame.ref<Image>();
    RawImage& picture = ui::box(frame.node(), "img", {0, 0}, {float(kPictureSide), float(kPictureSide)}).add<RawImage>();
    picture.corner_radius = 20;
    picture.catch_pointer = false;
    m.imgs[size_t(k)] = picture.ref<RawImage>();
  }

  // The answer: one square per letter, the first at the right end.
  Node& row = ui::box(root, "parent_squares", {0, kRowY}, {404, 72});
  Layout& l = row.add<Layout>();
  l.right_to_left = true;
  l.spacing = 5;
  m.parent_squares = row.ref();

  // The letter buttons: two rows of six, button 0 at the top right.
  Node& keys = ui::box(root, "parent_btns", {0, kKeysY},
                       {kKeysPerRow * kKey + (kKeysPerRow - 1) * kKeyGap, 2 * kKey + kKeyGap});
  Layout& rows = keys.add<Layout>();
  rows.axis = Axis::column;
  rows.spacing = kKeyGap;
  m.parent_btns = keys.ref();
  // On the desktop a typed letter presses the first free button that shows it.
  KeyboardPlay& typing = root.add<KeyboardPlay>();
  typing.on_erase = [&m] { m.eraseLast(); };
  for (int r = 0; r < 2; ++r) {
    Node& line = ui::box(keys, "row" + std::to_string(r), {0, 0}, {keys.rect.size.x, kKey});
    Layout& ll = line.add<Layout>();
    ll.right_to_left = true;
    ll.spacing = kKeyGap;
    for (int k = 0; k < kKeysPerRow; ++k) {
      const int id = r * kKeysPerRow + k;
      puzzle_bar::LetterKey key = puzzle_bar::letter_key(line, "btn" + std::to_string(id), kKey, 30);
      Btn4& b = key.face.node().add<Btn4>();
      b.id = id;
      b.background = key.face.ref<Image>();
      b.text = key.text.ref<Text>();
      key.button.add_action([&b] { b.tap(); });
      b.manger = m.ref<Manger4>();
      m.btns.push_back(b.ref<Btn4>());
      typing.add_letter(key.button, {}, [&b] { return b.free(); });
    }
  }

  puzzle_bar::quit_button(root);
  puzzle_bar::HelpPanel helps =
      puzzle_bar::help_panel(root, kLetterPrice, [&m] { m.useCoins(); }, [&m] { m.useVideo(); });
  m.help_panel = helps.face.ref<Image>();
}

}  // namespace game::four_pictures
