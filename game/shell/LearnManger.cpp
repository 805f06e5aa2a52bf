#include "game/shell/LearnManger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Canvas.h"
#include "game/PuzzleType.h"
#include "game/shell/Layers.h"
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

void LearnManger::learn(int tutorial) {
  const int c = nowLearnStep;
  nowLearnStep = c + 1;
  auto show = [](const Ref<Node>& p, bool on) {
    if (Node* n = p.get()) n->set_active(on);
  };
  if (tutorial == 1) {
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
  const Ref<Node>* panel = tutorial == 2   ? &type2panel
                           : tutorial == 4 ? &type4panel
                           : tutorial == 6 ? &type6panel
                           : tutorial == 7 ? &type7panel
                           : tutorial == 8 ? &type8panel
                                       : nullptr;
  if (!panel) return;
  if (c == 0)
    show(*panel, true);
  else
    node().destroy();
}

void LearnManger::learn() {
  if (const PuzzleType* type = playing_type(engine())) learn(type->tutorial);
}

void LearnManger::point_at(Node* target) {
  target_ = target ? target->ref() : Ref<Node>();
  place_pointer();
}

void LearnManger::on_update() { place_pointer(); }

// The target may sit in another root seen through another camera: its
// corners go through the screen into this overlay's frame.
void LearnManger::place_pointer() {
  Node* ring = ring_.get();
  Node* hand = hand_.get();
  if (!ring || !hand) return;
  Node* t = target_.get();
  const bool on = t && t->active_in_tree() && !t->destroy_pending();
  ring->set_active(on);
  hand->set_active(on);
  if (!on) return;
  Engine& e = engine();
  const WorldRect r = t->world_rect();
  const Vec2 a = e.screen_to_world(node(), e.world_to_screen(t->root(), {r.x, r.y}));
  const Vec2 b = e.screen_to_world(node(), e.world_to_screen(t->root(), {r.x + r.w, r.y + r.h}));
  const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  const Vec2 size = hi - lo;
  ring->rect.size = size + Vec2{14, 14};
  ring->set_world_position((lo + hi) * 0.5f);
  // The hand points up at the target, its fingertip on the target's lower part.
  hand->set_world_position({(lo.x + hi.x) / 2 + 8, lo.y + size.y * 0.3f});
  if (Animation* pulse = ring->get<Animation>(); pulse && !pulse->playing()) pulse->play("pulse");
}

namespace {

// A tip card. It takes the taps that land on it, so nothing under it reacts
// (a help button there must never spend coins); where it stands is chosen per
// tip so that it covers nothing the player needs at that moment.
Ref<Node> tip(Node& overlay, const std::string& name, const std::string& title, const std::string& text, Vec2 pos,
              Vec2 size = {380, 112}) {
  Image& card = ui::panel(overlay, name, pos, size, theme::ink, theme::panel_radius);
  card.color.a = 0.94f;
  card.shadow = 8;
  Node& n = card.node();
  n.rect.anchor({0.5f, 0.5f});
  const float title_h = 32;
  const bool compact = size.y < 100;
  ui::label(n, "Title", title, {0, size.y / 2 - 6 - title_h / 2}, {size.x - 30, title_h}, compact ? 19 : 20,
            theme::accent)
      .bold = true;
  ArabicText& body = ui::label(n, "Text", text, {0, -title_h / 2 + 1}, {size.x - 24, size.y - title_h - 10},
                               compact ? 15 : 16, Color::white());
  body.font = FontRole::body;
  n.set_active(false);
  return n.ref();
}

// Where the crossword's tips stand: the first one where the letter stand will
// come (the stand and the helps are not there yet); the second one over the
// helps, right of the way out, while the stand and board stay free.
constexpr Vec2 kChooseTipPos{0, -300};
constexpr Vec2 kTypeTipPos{46, -403};
constexpr Vec2 kTypeTipSize{314, 86};
// The other types' tips stand just above the bottom bar, compact so as to
// clear the letters and items over it; the bar itself (the way out and the
// helps, which the tip is not about) is dimmed as part of the tip.
constexpr Vec2 kLowTipPos{0, -322};
constexpr Vec2 kLowTipSize{384, 88};
constexpr float kBarTop = -366;  // the bottom bar's upper edge, in the frame

// A low tip and the dim over the bar; the dim takes the bar's taps while the
// tip shows.
Ref<Node> low_tip(Node& overlay, const std::string& name, const std::string& title, const std::string& text) {
  Ref<Node> card = tip(overlay, name, title, text, kLowTipPos, kLowTipSize);
  const float bar_h = kBarTop + 448;
  Image& dim = ui::panel(*card, "Dim", {0, kBarTop - bar_h / 2 - kLowTipPos.y}, {414, bar_h}, theme::shade);
  dim.node().rect.anchor({0.5f, 0.5f});
  return card;
}
// Under the question segments' board, which is small on its tutorial step,
// clear of the selection line above and the help buttons below.
constexpr Vec2 kBoardTipPos{0, -268};

}  // namespace

Node& LearnManger::build(Node& parent) {
  Node& overlay = parent.add_child("LearnManger");
  overlay.rect.fill();
  overlay.add<Canvas>().sort_order = layers::tips;
  LearnManger& m = overlay.add<LearnManger>();
  m.type1panel1 = tip(overlay, "type1panel1", "اختر كلمة",
                      "المس مربعاً لتختار الكلمة التي تمر به، وسيظهر سؤالها في الأعلى.", kChooseTipPos);
  m.type1panel2 = tip(overlay, "type1panel2", "اكتب الجواب",
                      "المس الحروف أسفل الشبكة لتملأ المربعات بالترتيب، والمس حرفاً مكتوباً لتمحوه.", kTypeTipPos,
                      kTypeTipSize);
  m.type2panel = low_tip(overlay, "type2panel", "صِل الحروف",
                         "اسحب إصبعك فوق الحروف المتجاورة لتكوّن كلمة مخفية، ثم ارفعه لتتحقق منها.");
  m.type4panel = low_tip(overlay, "type4panel", "أربع صور وكلمة",
                         "ما الذي يجمع الصور الأربع؟ اختر حروف الكلمة من الأسفل بالترتيب.");
  m.type6panel = tip(overlay, "type6panel", "ركّب الجواب",
                     "اقرأ السؤال ثم المس مقاطع جوابه بالترتيب لتكتمل الكلمة. المس مقطعاً مختاراً مرة أخرى لتعيده.",
                     kBoardTipPos);
  m.type7panel = low_tip(overlay, "type7panel", "افرز العناصر",
                         "اسحب كل عنصر إلى مجموعة، واجعل كل نوع في مجموعة وحده. تتحقق اللعبة حين تضع العناصر كلها.");
  m.type8panel = low_tip(overlay, "type8panel", "رتّب العناصر",
                         "اسحب العناصر إلى الخانات المرقمة بالترتيب الصحيح. تتحقق اللعبة حين تمتلئ الخانات كلها.");

  // The pointer: a ring round the target and a hand under it; neither takes taps.
  Image& ring = ui::panel(overlay, "Pointer", {0, 0}, {60, 60}, Color::clear(), 16);
  ring.outline = theme::accent;
  ring.outline_width = 5;
  ring.catch_pointer = false;
  Animation& pulse = ring.node().add<Animation>();
  pulse.duration = 0.9f;
  ring.node().set_active(false);
  m.ring_ = ring.node().ref();
  ArabicText& hand = ui::label(overlay, "Hand", "👆", {0, 0}, {44, 44}, 30, Color::white());
  hand.node().rect.pivot = {0.5f, 1};
  hand.node().set_active(false);
  m.hand_ = hand.node().ref();
  return overlay;
}

}  // namespace game
