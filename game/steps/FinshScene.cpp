/*
 * Builds the "finsh" scene: a trophy, a title, a card of thanks and a button back to the menu,
 * with confetti behind them. The canvas gets a Celebration first, and each burst built after it is
 * handed over as a ref; the Celebration plays them once the scene starts. Later children draw over
 * earlier ones, so the order of the build calls matters.
 */
#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/ParticleEffect.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"
#include "game/steps/Celebration.h"
#include "game/steps/SceneFrame.h"
#include "game/steps/Scenes.h"

using namespace lumo;

namespace game {

namespace {

// A trophy drawn from shapes: a cup, two handles, a stem and a base.
void build_trophy(Node& canvas) {
  Node& t = ui::box(canvas, "Trophy", {0, 235}, {200, 200});
  Image& glow = ui::panel(t, "Glow", {0, 10}, {210, 210}, Color::hex("#ffffff2e"));
  glow.sprite = Sprite::circle;
  const Color gold = Color::hex("#ffc83d"), deep = Color::hex("#e79b12");
  for (float side : {-1.0f, 1.0f}) {
    // A clear face with a thick outline turns the circle into a ring. The right handle spans x 30
    // to 82 and the cup, added later, reaches 52, so the cup hides the ring's inner part.
    Image& handle = ui::panel(t, side < 0 ? "HandleL" : "HandleR", {side * 56, 40}, {52, 52}, Color::clear());
    handle.sprite = Sprite::circle;
    handle.outline = deep;
    handle.outline_width = 9;
  }
  Image& cup = ui::panel(t, "Cup", {0, 42}, {104, 96}, gold, 46);
  cup.outline = deep;
  cup.outline_width = 3;
  ui::panel(t, "Rim", {0, 86}, {118, 16}, deep, 8);
  // The stem spans y -37 to -3, overlapping the cup's bottom at -6 and the base's top at -35, so
  // no gap shows between the shapes.
  ui::panel(t, "Stem", {0, -20}, {24, 34}, deep, 4);
  ui::panel(t, "Base", {0, -46}, {96, 22}, gold, 8).outline = deep;
  ArabicText& num = ui::label(cup.node(), "Number", "100", {0, 4}, {96, 50}, 34, Color::white());
  num.bold = true;
  t.add<Animation>().play("pop");
}

}  // namespace

void build_finsh_scene(Engine& e) {
  SceneFrame frame = build_scene_frame(e, "finsh");
  Node& canvas = frame.canvas;
  add_backdrop_decor(canvas);
  Celebration& show = canvas.add<Celebration>();

  // Confetti behind the trophy and the card, so the words stay clear.
  const Vec2 spots[] = {{-120, 230}, {130, 260}, {0, 120}, {-140, -20}, {150, 0}};
  int i = 0;
  for (Vec2 p : spots) {
    ParticleEffect& fx = ui::box(canvas, "Burst" + std::to_string(i++), p, {10, 10}).add<ParticleEffect>();
    fx.count = 36;
    fx.speed = 300;
    fx.size = 11;
    fx.lifetime = 1.6f;
    fx.gravity = -300;
    fx.colors = {Color::hex("#ffd34d"), Color::white(), Color::hex("#8fd3f4"), Color::hex("#ff8fab"),
                 Color::hex("#43aa8b")};
    // The order of the spots is the order in which the Celebration replays the bursts.
    show.bursts.push_back(fx.ref<ParticleEffect>());
  }

  build_trophy(canvas);
  ArabicText& title = ui::label(canvas, "Title", "مبروك!", {0, 62}, {380, 100}, 64, Color::white());
  title.wrap = false;
  title.bold = true;
  title.node().add<Animation>().play("pop");

  Image& card = ui::panel(canvas, "Card", {0, -110}, {370, 170}, theme::glass, theme::panel_radius);
  card.shadow = 8;
  ArabicText& line = ui::label(card.node(), "Text", "أنهيت المراحل المئة كلها\nأنت بطل الكلمات!", {0, 22}, {340, 90},
                               21, theme::ink);
  line.bold = true;
  ui::label(card.node(), "Thanks", "شكراً لأنك لعبت لومو حتى النهاية", {0, -52}, {330, 34}, 17, theme::soft_ink)
      .font = FontRole::body;

  // The action captures nothing, so it holds no reference into the scene that load_scene()
  // replaces.
  ui::button(canvas, "Back", "العودة إلى القائمة", {0, -290}, {270, 70}, theme::good, [] {
    play_cue(&SoundsManger::clickSquare);
    lumo::engine().load_scene("Main");
  }).node().get<Image>()->shadow = 8;

}

}  // namespace game
