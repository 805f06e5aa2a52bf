#include "game/puzzles/PuzzleScene.h"

#include <string>

#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "game/shell/Manger_base.h"
#include "game/shell/Shell.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::puzzle_scene {

Node& root(Engine& e, const std::string& scene) {
  build_shell(e);
  Node& cam = e.create_root("Camera");
  Camera& camera = cam.add<Camera>();
  camera.background = theme::backdrop;
  Node& r = e.create_root(scene);
  r.rect.fill();
  r.add<Canvas>().camera = camera.ref<Camera>();
  return r;
}

Image& top_band(Node& root) {
  Image& top = ui::panel(root, "Top_panel", {0, 33}, {440, 110}, Color::white(), 30);
  top.node().rect.anchor({0.5f, 1});
  top.node().rect.pivot = {0.5f, 1};
  top.shadow = 6;
  return top;
}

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

HelpPanel help_panel(Node& root, int letter_price, std::function<void()> on_letter, std::function<void()> on_video) {
  HelpPanel out;
  Image& helps = ui::panel(root, "panel_help", {48, -392}, {300, 72}, Color::white(), 36);
  helps.shadow = 6;
  out.panel = &helps;
  Node& help_node = helps.node();
  Button& letter = ui::button(help_node, "btn_char", "", {72, 0}, {138, 56}, theme::calm, std::move(on_letter));
  letter.node().get<Image>()->sprite = Sprite::d3_square;
  ui::label(letter.node(), "Label", "حرف", {30, 3}, {70, 40}, 21, Color::white()).bold = true;
  price_tag(letter.node(), {-32, 3}, letter_price);
  out.letter = &letter;
  Button& video = ui::button(help_node, "btn_video", "", {-72, 0}, {138, 56}, theme::good, std::move(on_video));
  video.node().get<Image>()->sprite = Sprite::d3_square;
  ui::label(video.node(), "Label", "فيديو", {26, 3}, {80, 40}, 21, Color::white()).bold = true;
  Image& play = ui::panel(video.node(), "Play", {-36, 3}, {34, 34}, Color::hex("#00000033"), 17);
  play.sprite = Sprite::circle;
  play.catch_pointer = false;
  ui::label(play.node(), "Icon", "▶", {2, 0}, {30, 30}, 15, Color::white());
  out.video = &video;
  return out;
}

}  // namespace game::puzzle_scene
