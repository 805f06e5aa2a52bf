#include "game/puzzles/drag/DragScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/PuzzleBar.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/shell/KeyboardPlay.h"
#include "game/shell/Look.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game {

namespace {

// The question hangs from under the top band; its normal box holds two
// lines of the normal size.
constexpr float kQuestionTop = 356;
constexpr float kQuestionHeight = 60;
constexpr float kHintRowY = 272;
// A grown question takes this much of the gap under the band first.
constexpr float kRoomUnderBand = 10;

}  // namespace

float build_drag_frame(Node& root, DragPuzzle& m) {
  // The keyboard moves the same items through the same pick-up and drop.
  KeyboardPlay& keys = root.add<KeyboardPlay>();
  keys.on_move = [&m](int step) { m.key_move(step); };
  keys.on_space = [&m] { m.key_space(); };
  keys.on_digit = [&m](int n) { m.key_target(n); };
  keys.on_back = [&m] { return m.key_put_back(); };
  keys.cursor = [&m] { return m.key_cursor(); };

  // The band under the shell's title, coins and follow offer.
  m.Top_panel = puzzle_bar::top_band(root).ref<Image>();

  // The question is a reading text: it grows with the text size the player
  // chose, and its box grows with it, so two lines of the larger size fit:
  // up into the gap under the band first, then down, and the hint's row and
  // the board move down by as much (the board has that room above the bar).
  const float grown = look::grown(m.engine(), kQuestionHeight);
  const float height = kQuestionHeight + grown;
  const float top = kQuestionTop + std::min(grown, kRoomUnderBand);
  const float lower = grown - (top - kQuestionTop);
  ArabicText& qus = ui::label(root, "text_qus", "", {0, top - height / 2}, {388, height}, 18, theme::ink);
  qus.font = FontRole::body;
  qus.bold = true;
  m.text_qus = qus.ref<ArabicText>();

  // The hint's row: the hint card on the right, its button on the left.
  Image& card = ui::panel(root, "panel_hint", {30, kHintRowY - lower}, {330, 44}, theme::hint_card, 16);
  card.outline = theme::hint_card_edge;
  card.outline_width = 1.5f;
  card.catch_pointer = false;
  Node& card_node = card.node();
  card_node.add<Animation>();
  ArabicText& hint = ui::label(card_node, "text_hint", "", {0, 0}, {316, 42}, 16, theme::ink);
  hint.font = FontRole::body;
  hint.shrink_to_fit = true;
  hint.wrap = false;
  m.text_hint = hint.ref<ArabicText>();
  card_node.set_active(false);

  Button& hint_btn = ui::button(root, "btn_hint", "تلميح", {-170, kHintRowY - lower}, {64, 44}, theme::accent, [&card_node] {
    play_cue(&SoundsManger::clickBtn);
    const bool show = !card_node.active_self();
    card_node.set_active(show);
    if (show)
      if (Animation* a = card_node.get<Animation>()) a->play("fade");
  });
  Text& hint_label = *hint_btn.node().find_child("Label")->get<Text>();
  hint_label.font_size = 16;
  hint_label.wrap = false;
  hint_btn.node().get<Image>()->sprite = Sprite::d3_square;
  m.btn_hint = hint_btn.node().ref();
  hint_btn.node().set_active(false);

  puzzle_bar::quit_button(root);
  // The paid help is a hint first, then an item: not a letter.
  puzzle_bar::HelpPanel bar =
      puzzle_bar::help_panel(root, kDragHelpPrice, [&m] { m.useCoins(); }, [&m] { m.useVideo(); }, "مساعدة");
  m.panel_help = bar.face.ref<Image>();
  return lower;
}

Node& build_error_button(Node& root, DragPuzzle& m, Vec2 at, std::function<void()> reset) {
  Button& err = ui::button(root, "btn_err", "أعد المحاولة", at, {200, 56}, theme::warn, std::move(reset));
  err.node().get<Image>()->sprite = Sprite::d3_square;
  err.node().get<Image>()->shadow = 6;
  m.btn_err = err.node().ref();
  err.node().add<Animation>();
  err.node().set_active(false);
  return err.node();
}

}  // namespace game
