#include "visual/VisualScene.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"

using namespace lumo;

namespace {

class BackKeyLogger : public Component {
 protected:
  void on_update() override {
    if (engine().input().back_pressed()) log_info("visual: back key");
  }
};


const Color kInk = Color::hex("#23343d");
const Color kTeal = Color::hex("#2f7f8f");
const Color kPaper = Color::hex("#ffffff");

Node& panel(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color color, float radius, float shadow) {
  Node& n = parent.add_child(name);
  n.rect.pos = pos;
  n.rect.size = size;
  auto& img = n.add<Image>();
  img.color = color;
  img.corner_radius = radius;
  img.shadow = shadow;
  return n;
}

Text& label(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, float font_size,
            Color color) {
  Node& n = parent.add_child(name);
  n.rect.pos = pos;
  n.rect.size = size;
  auto& t = n.add<ArabicText>();
  t.text = text;
  t.font_size = font_size;
  t.color = color;
  return t;
}

// A row of letter squares, first letter on the right as Arabic is read.
Node& square_row(Node& parent, const std::string& name, Vec2 pos, Sprite sprite, Color face,
                 std::initializer_list<const char*> letters) {
  constexpr float kSide = 58;
  Node& row = parent.add_child(name);
  row.rect.pos = pos;
  row.rect.size = {380, kSide};
  auto& layout = row.add<Layout>();
  layout.right_to_left = true;
  layout.spacing = 10;
  int i = 0;
  for (const char* letter : letters) {
    Node& sq = row.add_child("Square" + std::to_string(i++));
    sq.rect.size = {kSide, kSide};
    auto& img = sq.add<Image>();
    img.sprite = sprite;
    img.color = face;
    // The raised squares' face sits above their lower edge, so their letters do too.
    const float lift = sprite == Sprite::d3_square ? 3 : 0;
    label(sq, "Letter", letter, {0, lift}, {kSide, kSide - 2 * lift}, 30, kInk).bold = true;
  }
  return row;
}

// A small picture painted here rather than loaded, so the scene needs no files:
// a sun over two hills.
Texture landscape() {
  constexpr int W = 160, H = 160;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, H);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.80, 0.97);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.86, 0.94, 1.00);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  cairo_set_source_rgb(cr, 1.0, 0.80, 0.25);
  cairo_arc(cr, 112, 48, 22, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.36, 0.68, 0.36);
  cairo_move_to(cr, 0, H);
  cairo_curve_to(cr, 20, 90, 80, 90, 110, H);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.25, 0.56, 0.30);
  cairo_move_to(cr, 50, H);
  cairo_curve_to(cr, 90, 100, 140, 95, W, 120);
  cairo_line_to(cr, W, H);
  cairo_fill(cr);
  cairo_destroy(cr);
  Texture t;
  t.path = "visual/landscape";
  t.width = W;
  t.height = H;
  t.surface = std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy);
  return t;
}

void build(Engine& e) {
  Node& cam = e.create_root("Camera");
  cam.add<Camera>().background = Color::hex("#e4eef1");
  Node& canvas = e.create_root("Canvas");
  canvas.add<Canvas>();
  canvas.rect.fill();

  // The header bar along the top edge, with the level title.
  Node& header = panel(canvas, "Header", {0, -44}, {0, 88}, kTeal, 0, 8);
  header.rect.anchor_min = {0, 1};
  header.rect.anchor_max = {1, 1};
  Text& title = label(header, "Title", "12 - أربع صور", {34, 0}, {240, 70}, 30, Color::white());
  title.bold = true;
  // The coins: a gold coin drawn as an outlined circle on a see-through pill.
  Node& coins = panel(header, "Coins", {-158, 0}, {84, 40}, Color{1, 1, 1, 0.18f}, 20, 0);
  Node& coin = panel(coins, "Coin", {-23, 0}, {26, 26}, Color::hex("#ffd45c"), 0, 0);
  coin.get<Image>()->sprite = Sprite::circle;
  coin.get<Image>()->outline = Color::hex("#e09a1a");
  coin.get<Image>()->outline_width = 3;
  label(coins, "Count", "250", {13, 0}, {50, 36}, 20, Color::white()).bold = true;

  // The picture card: a painted picture and an emoji label side by side.
  Node& card = panel(canvas, "PictureCard", {0, 240}, {370, 190}, kPaper, 22, 10);
  Node& pic = card.add_child("Picture");
  pic.rect.pos = {85, 0};
  pic.rect.size = {160, 160};
  auto& raw = pic.add<RawImage>();
  raw.texture = landscape();
  raw.corner_radius = 16;
  label(card, "Emoji", "🐱🌙", {-90, 0}, {160, 100}, 54, kInk);

  // The clue, long enough to take two lines.
  Node& clue_panel = panel(canvas, "CluePanel", {0, 60}, {370, 130}, kPaper, 22, 10);
  const std::string clue_text = "حيوان أليف يحب الحليب ويصطاد الفئران في البيت";
  Text& clue = label(clue_panel, "Clue", clue_text, {0, 0}, {340, 120}, 24, kInk);
  clue.font = FontRole::body;

  // A lone letter in a raised square next to a joined word.
  Node& letter = panel(canvas, "Letter", {125, -75}, {74, 74}, Color::hex("#ffd45c"), 0, 0);
  letter.get<Image>()->sprite = Sprite::d3_square;
  label(letter, "Text", "ب", {0, 4}, {74, 66}, 38, kInk).bold = true;
  Node& word_panel = panel(canvas, "WordPanel", {-60, -75}, {230, 74}, kPaper, 37, 8);
  label(word_panel, "Word", "مكتبة", {0, 0}, {170, 64}, 34, kTeal).bold = true;

  // The answer slots (flat) above the letter bank (raised).
  square_row(canvas, "Answer", {0, -180}, Sprite::simple_square, Color::hex("#f7fafb"), {"ق", "ط", "", ""});
  square_row(canvas, "Bank", {0, -262}, Sprite::d3_square, Color::hex("#ffd45c"), {"ة", "ق", "ط", "ر", "ب"});

  // The main button, and a hint button that cannot be pressed yet.
  Node& button = panel(canvas, "CheckButton", {30, -370}, {230, 72}, Color::hex("#3fa34d"), 24, 8);
  // The frontend checks log what reached the scene: a click and the back key.
  button.add<Button>().add_action([] { log_info("visual: check button clicked"); });
  canvas.add<BackKeyLogger>();
  label(button, "Label", "تحقق", {0, 0}, {200, 64}, 30, Color::white()).bold = true;
  Node& hint = panel(canvas, "HintButton", {-140, -370}, {72, 72}, Color::hex("#f0a030"), 0, 8);
  hint.get<Image>()->sprite = Sprite::circle;
  hint.add<Button>().interactable = false;
  label(hint, "Label", "؟", {0, 0}, {64, 64}, 36, Color::white()).bold = true;
}

}  // namespace

void register_visual_scene(Engine& engine) { engine.register_scene("Visual", build); }
