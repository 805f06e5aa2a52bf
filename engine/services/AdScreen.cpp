#include "engine/services/AdScreen.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/StandInViews.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Material.h"

namespace lumo {

namespace {

// The pill and the close button sit on the backdrop's bright top: dark
// glass under white letters keeps them readable on any blend.
const Color glass = Color::hex("#2b2d42cc");

Image& round(Node& parent, const std::string& name, Vec2 pos, float size, Color color) {
  auto& i = stand_in::box(parent, name, pos, {size, size}).add<Image>();
  i.sprite = Sprite::circle;
  i.color = color;
  return i;
}

}  // namespace

AdScreen& AdScreen::show(Engine& e, const HouseCards& look, const HouseCard& card, bool rewarded, double seconds) {
  Node& root = e.create_root("AdScreen");
  root.rect.fill();
  root.add<Canvas>().sort_order = 1000;
  e.keep_alive(root);
  // Opaque, as a phone's full-screen advert is: nothing of the game shows
  // through, but it is the game's own backdrop, soft rounds and all.
  auto& bg = root.add<Image>();
  auto blend = std::make_shared<Material>();
  blend->set_color("_ColorA", look.top);
  blend->set_color("_ColorB", look.middle);
  blend->set_color("_ColorC", look.bottom);
  bg.material = blend;
  round(root, "Glow1", {-170, 250}, 260, Color::hex("#ffffff1a"));
  round(root, "Glow2", {180, -330}, 300, Color::hex("#ffffff14"));

  auto& screen = root.add<AdScreen>();
  screen.seconds_left = seconds;
  screen.rewarded = rewarded;

  Node& face = stand_in::box(root, "Card", {0, -10}, {340, rewarded ? 440.f : 480.f});
  auto& face_bg = face.add<Image>();
  face_bg.color = look.card;
  face_bg.corner_radius = 26;
  face_bg.shadow = 12;
  const float top = face.rect.size.y / 2;
  if (!rewarded) {
    Node& badge = stand_in::box(face, "Badge", {0, top - 40}, {190, 40});
    auto& badge_bg = badge.add<Image>();
    badge_bg.color = look.accent;
    badge_bg.corner_radius = 20;
    Text& badge_text = stand_in::label(badge, "Label", "نصيحة من لومو", {0, 1}, {176, 36}, 16, look.ink);
    badge_text.bold = true;
    badge_text.wrap = false;
    badge_text.shrink_to_fit = true;
  }
  const float art_y = top - (rewarded ? 90 : 135);
  round(face, "Art", {0, art_y}, 120, look.art);
  stand_in::label(face, "Picture", card.picture, {0, art_y}, {120, 120}, 64, look.ink);
  Text& title = stand_in::label(face, "Title", card.title, {0, art_y - 100}, {300, 48}, 25, look.ink);
  title.bold = true;
  title.shrink_to_fit = true;
  const Vec2 text_at = rewarded ? Vec2{0, art_y - 175} : Vec2{0, art_y - 205};
  const Vec2 text_size = rewarded ? Vec2{290, 90} : Vec2{290, 150};
  stand_in::label(face, "Text", card.text, text_at, text_size, 20, look.soft_ink).font = FontRole::body;
  if (rewarded) {
    // The count itself, large, where the card's call to act would stand.
    round(face, "Ring", {0, -top + 64}, 84, look.accent);
    round(face, "Hole", {0, -top + 64}, 70, look.card);
    Text& count = stand_in::label(face, "Seconds", "", {0, -top + 64}, {70, 70}, 32, look.ink);
    count.bold = true;
    count.centre_ink = true;
    screen.seconds = count.ref<Text>();
  }

  // The countdown sits in a pill at the top, the close button beside it.
  // The line is narrower than the pill, so the longest one (the thanks)
  // gets smaller rather than touch the pill's ends.
  Node& pill = stand_in::box(root, "Pill", {-24, -44}, {270, 44});
  pill.rect.anchor({0.5f, 1});
  auto& pill_bg = pill.add<Image>();
  pill_bg.color = glass;
  pill_bg.corner_radius = 22;
  Node& count_line = stand_in::box(root, "Countdown", {-24, -44}, {244, 40});
  count_line.rect.anchor({0.5f, 1});
  auto& line = count_line.add<ArabicText>();
  line.font_size = 18;
  line.color = Color::white();
  line.wrap = false;
  line.shrink_to_fit = true;
  screen.countdown = line.ref<Text>();

  Node& close = root.add_child("Close");
  close.rect.anchor({1, 1});
  close.rect.pos = {-40, -44};
  close.rect.size = {56, 56};
  auto& ci = close.add<Image>();
  ci.color = glass;
  ci.sprite = Sprite::circle;
  stand_in::label(close, "X", "✕", {0, 0}, {56, 56}, 26, Color::white());
  AdScreen* sp = &screen;
  close.add<Button>().add_action([sp] { sp->close_now(); });
  close.set_active(false);
  screen.close = close.ref();
  screen.tell();
  return screen;
}

void AdScreen::tell() {
  const bool done = seconds_left <= 0;
  const std::string n = std::to_string(int(std::ceil(seconds_left)));
  if (Text* t = countdown.get()) {
    if (rewarded)
      t->text = done ? "شكراً! حصلت على مكافأتك" : "مكافأتك بعد " + n + " ث";
    else
      t->text = done ? "يمكنك الإغلاق الآن" : "يمكنك الإغلاق بعد " + n + " ث";
  }
  if (Text* t = seconds.get()) t->text = done ? "✓" : n;
}

void AdScreen::on_update() {
  if (done_) return;
  seconds_left -= engine().clock().delta;
  if (seconds_left <= 0) {
    // Once only, also for an advert set to show for no time at all.
    done_ = true;
    if (rewarded && on_reward) on_reward();
    if (Node* c = close.get()) c->set_active(true);
  }
  tell();
}

void AdScreen::close_now() {
  if (closed_) return;
  closed_ = true;
  node().destroy();
  if (on_closed) on_closed();
}

// A phone's full-screen advert owns the back key while it shows: during the
// countdown the key does nothing, afterwards it closes the advert.
void AdScreen::on_start() {
  engine().events().capture_keys(*this, [this](const Input& in) {
    if (in.back_pressed() && done_) close_now();
  });
}

void AdScreen::on_destroy() { engine().events().release_keys(*this); }

}  // namespace lumo
