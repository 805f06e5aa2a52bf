#include "game/puzzles/PuzzleBar.h"

#include "engine/widgets/Text.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::puzzle_bar {

void price_tag(Node& parent, Vec2 pos, int amount) {
  Image& pill = ui::panel(parent, "Price", pos, {54, 30}, Color::hex("#00000033"), 15);
  pill.catch_pointer = false;
  ui::coin_icon(pill.node(), "Coin", {14, 0}, 20);
  ArabicText& t = ui::label(pill.node(), "Amount", std::to_string(amount), {-10, 1}, {30, 28}, 17, Color::white());
  t.bold = true;
}

Button& quit_button(Node& root) {
  Button& quit = ui::button(root, "btn_quit", "خروج", {-158, -392}, {84, 56}, theme::warn, [] {
    if (!Manger_base::instance) return;
    if (SoundsManger::instance) SoundsManger::instance->clickSquare();
    if (Node* p = Manger_base::instance->panel_Qut.get()) p->set_active(true);
  });
  Text& quit_label = *quit.node().find_child("Label")->get<Text>();
  quit_label.font_size = 17;
  quit_label.wrap = false;
  quit.node().get<Image>()->sprite = Sprite::d3_square;
  quit.node().get<Image>()->shadow = 4;
  return quit;
}

HelpBar help_bar(Node& root, const std::string& paid_label, int price, std::function<void()> paid,
                 std::function<void()> video) {
  Image& helps = ui::panel(root, "panel_help", {48, -392}, {300, 72}, Color::white(), 36);
  helps.shadow = 6;
  Node& help_node = helps.node();
  Button& coins = ui::button(help_node, "btn_char", "", {72, 0}, {138, 56}, theme::calm, std::move(paid));
  coins.node().get<Image>()->sprite = Sprite::d3_square;
  ui::label(coins.node(), "Label", paid_label, {30, 3}, {70, 40}, 21, Color::white()).bold = true;
  price_tag(coins.node(), {-32, 3}, price);
  Button& watch = ui::button(help_node, "btn_video", "", {-72, 0}, {138, 56}, theme::good, std::move(video));
  watch.node().get<Image>()->sprite = Sprite::d3_square;
  ui::label(watch.node(), "Label", "فيديو", {26, 3}, {80, 40}, 21, Color::white()).bold = true;
  Image& play = ui::panel(watch.node(), "Play", {-36, 3}, {34, 34}, Color::hex("#00000033"), 17);
  play.sprite = Sprite::circle;
  play.catch_pointer = false;
  ui::label(play.node(), "Icon", "▶", {2, 0}, {30, 30}, 15, Color::white());
  return {helps, coins, watch};
}

}  // namespace game::puzzle_bar
