#include "game/puzzles/PuzzleBar.h"

#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "game/shell/Manger_base.h"
#include "game/shell/Shell.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::puzzle_bar {

Node& scene_root(Engine& engine, const std::string& name) {
  build_shell(engine);
  Node& cam = engine.create_root("Camera");
  Camera& camera = cam.add<Camera>();
  camera.background = theme::backdrop;
  Node& root = engine.create_root(name);
  root.rect.fill();
  root.add<Canvas>().camera = camera.ref<Camera>();
  return root;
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

Button& quit_button(Node& parent) {
  Button& quit = ui::button(parent, "btn_quit", "خروج", {-158, kBarY}, {84, 56}, theme::warn, [] {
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

HelpPanel help_panel(Node& parent, int letter_price, std::function<void()> use_coins,
                     std::function<void()> use_video, const std::string& label) {
  Image& helps = ui::panel(parent, "panel_help", {48, kBarY}, {300, 72}, Color::white(), 36);
  helps.shadow = 6;
  Node& help_node = helps.node();
  Button& letter = ui::button(help_node, "btn_char", "", {72, 0}, {138, 56}, theme::calm, std::move(use_coins));
  letter.node().get<Image>()->sprite = Sprite::d3_square;
  ArabicText& name = ui::label(letter.node(), "Label", label, {30, 3}, {70, 40}, 21, Color::white());
  name.bold = true;
  name.shrink_to_fit = true;
  price_tag(letter.node(), {-32, 3}, letter_price);
  Button& video = ui::button(help_node, "btn_video", "", {-72, 0}, {138, 56}, theme::good, std::move(use_video));
  video.node().get<Image>()->sprite = Sprite::d3_square;
  ui::label(video.node(), "Label", "فيديو", {26, 3}, {80, 40}, 21, Color::white()).bold = true;
  Image& play = ui::panel(video.node(), "Play", {-36, 3}, {34, 34}, Color::hex("#00000033"), 17);
  play.sprite = Sprite::circle;
  play.catch_pointer = false;
  ui::label(play.node(), "Icon", "▶", {2, 0}, {30, 30}, 15, Color::white());
  return {helps, letter, video};
}

LetterKey letter_key(Node& parent, const std::string& name, float side, float font_size) {
  Node& n = parent.add_child(name);
  n.rect.size = {side, side};
  Image& face = n.add<Image>();
  face.color = Color::white();
  face.sprite = Sprite::d3_square;
  face.shadow = 4;
  Button& button = n.add<Button>();
  ArabicText& t = ui::label(n, "text", "", {0, 3}, {side, side}, font_size, theme::ink);
  t.bold = true;
  t.node().rect.fill();
  t.node().rect.pos = {0, 3};  // the raised edge takes the lower few units
  return {face, button, t};
}

LetterSquare letter_square(Node& parent, const std::string& name, float side) {
  Node& n = parent.add_child(name);
  n.rect.size = {side, side};
  Button& button = n.add<Button>();
  Image& face = n.add_child("bg").add<Image>();
  face.node().rect.fill(1.5f);
  ArabicText& t = n.add_child("text").add<ArabicText>();
  t.node().rect.fill();
  t.node().rect.pos = {0, 2};
  t.bold = true;
  t.wrap = false;
  return {n, button, face, t};
}

}  // namespace game::puzzle_bar
