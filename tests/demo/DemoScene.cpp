/*
 * Builds a small scene in code and keeps a tap count that outlives the run. The registered
 * function creates the nodes and hands the counter component references to its label and panel.
 * From then on a tap goes through the button's action to the counter, which stores the new value
 * and rewrites the label, while the back key is polled in each update and toggles the panel.
 */
#include "demo/DemoScene.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"

using namespace lumo;

namespace {

class DemoCounter : public Component {
 public:
  Ref<Text> label;
  Ref<Node> panel;
  void on_start() override {
    // Continues from the count an earlier run stored, or from 0 in a fresh store.
    count = engine().store().get_int("taps", 0);
    show();
  }
  void on_update() override {
    if (engine().input().back_pressed()) {
      log_info("demo: back key");
      if (Node* p = panel.get()) p->set_active(!p->active_self());
    }
  }
  void tap() {
    ++count;
    // Stored on each tap rather than at exit, so there is no separate save step to forget.
    engine().store().set_int("taps", count);
    log_info("demo: tap " + std::to_string(count));
    show();
  }
  void show() {
    if (label) label->text = "النقرات: " + std::to_string(count);
  }
  int count = 0;
};

Node& label(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size) {
  Node& n = parent.add_child(name);
  n.rect.pos = pos;
  n.rect.size = size;
  auto& t = n.add<ArabicText>();
  t.text = text;
  t.color = Color::hex("#20303a");
  return n;
}

}  // namespace

void register_demo_scenes(Engine& engine) {
  engine.register_scene("Demo", [](Engine& e) {
    Node& cam = e.create_root("Camera");
    cam.add<Camera>().background = Color::hex("#f3efe6");
    Node& canvas = e.create_root("Canvas");
    canvas.add<Canvas>();
    canvas.rect.fill();
    auto& counter = canvas.add<DemoCounter>();

    label(canvas, "Title", "تجربة لومو", {0, 330}, {380, 60}).get<Text>()->font_size = 34;
    Node& count = label(canvas, "Count", "", {0, 150}, {380, 50});
    // get<Text>() finds the ArabicText that label() added. The label is created empty and gets its
    // words from the counter's show().
    counter.label = count.get<Text>()->ref<Text>();

    Node& btn = canvas.add_child("TapButton");
    btn.rect.size = {220, 70};
    auto& img = btn.add<Image>();
    img.color = Color::hex("#3fa34d");
    img.corner_radius = 18;
    // The capture refers to the component itself, not to the local name, so it stays valid after
    // this function returns, for as long as the canvas keeps the counter.
    btn.add<Button>().add_action([&counter] { counter.tap(); });
    label(btn, "Label", "انقر هنا", {0, 0}, {200, 60}).get<Text>()->color = Color::white();

    Node& row = canvas.add_child("Row");
    row.rect.pos = {0, -150};
    row.rect.size = {380, 60};
    auto& layout = row.add<Layout>();
    // The letters are added in reading order, so the first one belongs at the right. Four squares
    // of 52 with three gaps of 8 take 232 of the row's 380.
    layout.right_to_left = true;
    layout.spacing = 8;
    for (const char* letter : {"ل", "و", "م", "و"}) {
      Node& sq = row.add_child(letter);
      sq.rect.size = {52, 52};
      sq.add<Image>().sprite = Sprite::d3_square;
      label(sq, "Letter", letter, {0, 0}, {52, 52}).get<Text>()->font_size = 30;
    }

    Node& panel = canvas.add_child("Panel");
    panel.rect.size = {300, 160};
    panel.rect.pos = {0, -300};
    auto& pimg = panel.add<Image>();
    pimg.color = Color::hex("#ffffff");
    pimg.corner_radius = 24;
    label(panel, "Text", "لوحة تظهر بزر الرجوع", {0, 0}, {280, 120});
    // Starts hidden, so the first back press shows it.
    panel.set_active(false);
    counter.panel = panel.ref();
  });
}
