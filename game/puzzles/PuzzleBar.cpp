/*
 * Builds the shared furniture of a puzzle scene under nodes the caller passes in, and hands back
 * references to the parts a controller must paint, bind or switch off. The nodes belong to the
 * tree, so the crossword scene turns those references into Refs before it keeps them. Nothing here
 * spends coins: a tap runs the callback it was given, or looks up the base controller at that
 * moment.
 */
#include "game/puzzles/PuzzleBar.h"

#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::puzzle_bar {

Node& scene_root(Engine& engine, const std::string& name) {
  Node& cam = engine.create_root("Camera");
  Camera& camera = cam.add<Camera>();
  camera.background = theme::backdrop;
  Node& root = engine.create_root(name);
  root.rect.fill();
  root.add<Canvas>().camera = camera.ref<Camera>();
  return root;
}

Image& top_band(Node& root) {
  // Hung by its top edge 33 units above the screen's, so 77 of its 110 units show and the 30-unit
  // rounding of the upper corners stays out of sight.
  Image& top = ui::panel(root, "Top_panel", {0, 33}, {440, 110}, Color::white(), 30);
  top.node().rect.anchor({0.5f, 1});
  top.node().rect.pivot = {0.5f, 1};
  top.shadow = 6;
  return top;
}

// Only draws the number; the charge is made by the button's own callback, so both must be given
// the same amount.
void price_tag(Node& parent, Vec2 pos, int amount) {
  Image& pill = ui::panel(parent, "Price", pos, {50, 30}, theme::price_well, 15);
  pill.catch_pointer = false;
  ui::coin_icon(pill.node(), "Coin", {13, 0}, 20);
  ArabicText& t = ui::label(pill.node(), "Amount", std::to_string(amount), {-10, 1}, {28, 28}, 17, Color::white());
  t.bold = true;
}

Button& quit_button(Node& parent) {
  Button& quit = ui::button(parent, "btn_quit", "خروج", {-158, kBarY}, {84, kBarHeight - 12}, theme::warn, [] {
    // Looked up on each tap, so without a base controller the button does nothing, not even its
    // sound.
    if (!Manger_base::instance) return;
    play_cue(&SoundsManger::clickSquare);
    if (Node* p = Manger_base::instance->panel_Qut.get()) p->set_active(true);
  });
  // Relies on ui::button naming its caption "Label"; a rename there would leave a null to
  // dereference here.
  Text& quit_label = *quit.node().find_child("Label")->get<Text>();
  quit_label.font_size = 17;
  quit_label.wrap = false;
  quit.node().get<Image>()->sprite = Sprite::d3_square;
  quit.node().get<Image>()->shadow = 4;
  return quit;
}

HelpPanel help_panel(Node& parent, int letter_price, std::function<void()> use_coins,
                     std::function<void()> use_video, const std::string& label) {
  // Spans -102 to 198, which leaves 14 units beside the quit button (-200 to -116) and 9 to the
  // edge of the 414-wide frame (207).
  Image& helps = ui::panel(parent, "panel_help", {48, kBarY}, {300, kBarHeight}, Color::white(), kBarHeight / 2);
  helps.shadow = 6;
  Node& help_node = helps.node();
  const Vec2 button{140, kBarHeight - 12};
  auto caption = [](Node& b, const std::string& text, Vec2 pos, float width) {
    ArabicText& t = ui::label(b, "Label", text, pos, {width, 40}, 18, Color::white());
    t.bold = true;
    t.wrap = false;
    t.shrink_to_fit = true;
  };
  // Centred 72 units either side of the middle, the two 140-wide buttons keep 4 units between them
  // and 8 at each end of the panel.
  Button& letter = ui::button(help_node, "btn_char", "", {72, 0}, button, theme::calm, std::move(use_coins));
  letter.node().get<Image>()->sprite = Sprite::d3_square;
  caption(letter.node(), label, {24, 3}, 84);
  price_tag(letter.node(), {-40, 3}, letter_price);
  Button& video = ui::button(help_node, "btn_video", "", {-72, 0}, button, theme::good, std::move(use_video));
  video.node().get<Image>()->sprite = Sprite::d3_square;
  caption(video.node(), "شاهد فيديو", {18, 3}, 94);
  Image& play = ui::panel(video.node(), "Play", {-46, 3}, {30, 30}, theme::price_well, 15);
  play.sprite = Sprite::circle;
  play.catch_pointer = false;
  ui::label(play.node(), "Icon", "▶", {2, 0}, {26, 26}, 13, Color::white());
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
  t.wrap = false;
  t.centre_ink = true;  // a lone letter sits in the middle whether it rises or dips
  t.node().rect.fill();
  // For a 58-unit key this lifts the letter about 3.2 units.
  t.node().rect.pos = {0, side * 0.055f};  // the raised edge takes the lowest tenth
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
  t.node().rect.pos = {0, side * 0.055f};  // above the raised lower edge
  t.bold = true;
  t.wrap = false;
  t.centre_ink = true;  // a lone letter sits in the middle whether it rises or dips
  return {n, button, face, t};
}

}  // namespace game::puzzle_bar
