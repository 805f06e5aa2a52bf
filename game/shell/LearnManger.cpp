#include "game/shell/LearnManger.h"

#include "engine/widgets/Canvas.h"
#include "game/shell/Manger_base.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game {

void LearnManger::on_create() {
  engine().keep_alive(node());  // made in "Map", it must reach the puzzle scene
  if (Manger_base::instance) Manger_base::instance->isLearnMood = true;
}

void LearnManger::on_destroy() {
  if (Manger_base::instance) Manger_base::instance->isLearnMood = false;
}

void LearnManger::learn(int type) {
  const int c = nowLearnStep;
  nowLearnStep = c + 1;
  auto show = [](const Ref<Node>& p, bool on) {
    if (Node* n = p.get()) n->set_active(on);
  };
  if (type == 1) {
    if (c == 0) {
      show(type1panel1, true);
    } else if (c == 1) {
      show(type1panel2, true);
      show(type1panel1, false);
    } else {
      node().destroy();
    }
    return;
  }
  const Ref<Node>* panel = type == 2   ? &type2panel
                           : type == 4 ? &type4panel
                           : type == 6 ? &type6panel
                           : type == 7 ? &type7panel
                           : type == 8 ? &type8panel
                                       : nullptr;
  if (!panel) return;
  if (c == 0)
    show(*panel, true);
  else
    node().destroy();
}

namespace {

// The lowest strip of the screen, where the puzzles keep their help buttons;
// the first crossword tip may sit higher, as the letter stand is not shown yet.
constexpr float kLowTip = -388;
constexpr float kStandTip = -300;
// Under the question segments' board, which is small on its tutorial step,
// clear of the selection line above and the help buttons below.
constexpr float kBoardTip = -268;

// A tip card near the bottom of the screen, which lets taps through to the
// board so that the player can follow it.
// `y` is where the card's centre sits: over what the player does not need
// at that moment of the tutorial.
Ref<Node> tip(Node& overlay, const std::string& name, const std::string& title, const std::string& text,
              float y = kLowTip) {
  Image& card = ui::panel(overlay, name, {0, y}, {380, 112}, theme::ink, theme::panel_radius);
  card.color.a = 0.92f;
  card.catch_pointer = false;
  Node& n = card.node();
  n.rect.anchor({0.5f, 0.5f});
  ui::label(n, "Title", title, {0, 33}, {350, 34}, 21, theme::accent).bold = true;
  ArabicText& body = ui::label(n, "Text", text, {0, -17}, {356, 66}, 16, Color::white());
  body.font = FontRole::body;
  n.set_active(false);
  return n.ref();
}

}  // namespace

Node& LearnManger::build(Node& parent) {
  Node& overlay = parent.add_child("LearnManger");
  overlay.rect.fill();
  overlay.add<Canvas>().sort_order = 80;
  LearnManger& m = overlay.add<LearnManger>();
  m.type1panel1 = tip(overlay, "type1panel1", "اختر سؤالاً",
                      "المس أي مربع في الشبكة لتختار السؤال الذي يمر به، وسيظهر لك السؤال في الأعلى.", kStandTip);
  m.type1panel2 = tip(overlay, "type1panel2", "اكتب الجواب",
                      "اضغط الحروف في الأسفل لتملأ المربعات بالترتيب. المس حرفاً مكتوباً لتعيده.");
  m.type2panel = tip(overlay, "type2panel", "صِل الحروف",
                     "اسحب إصبعك فوق الحروف المتجاورة لتكوّن كلمة مخفية، ثم ارفعه لتتحقق منها.");
  m.type4panel = tip(overlay, "type4panel", "أربع صور وكلمة",
                     "ما الذي يجمع الصور الأربع؟ اختر حروف الكلمة من الأسفل بالترتيب.");
  m.type6panel = tip(overlay, "type6panel", "ركّب الجواب",
                     "اقرأ السؤال ثم المس مقاطع جوابه بالترتيب لتكتمل الكلمة. المس مقطعاً مختاراً مرة أخرى لتعيده.",
                     kBoardTip);
  m.type7panel = tip(overlay, "type7panel", "افرز العناصر",
                     "اسحب كل عنصر إلى مجموعة، واجعل كل نوع في مجموعة وحده. تتحقق اللعبة حين تضع العناصر كلها.");
  m.type8panel = tip(overlay, "type8panel", "رتّب العناصر",
                     "اسحب العناصر إلى الخانات المرقمة بالترتيب الصحيح. تتحقق اللعبة حين تمتلئ الخانات كلها.");
  return overlay;
}

}  // namespace game
