#include "game/steps/MapScene.h"

#include <string>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/store/Store.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/ParticleEffect.h"
#include "engine/widgets/ScrollView.h"
#include "game/shell/KeyboardPlay.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"
#include "game/steps/MainCameraScroll.h"
#include "game/steps/MapManger.h"
#include "game/steps/SceneFrame.h"
#include "game/steps/Scenes.h"
#include "game/steps/WebsManger.h"

using namespace lumo;

namespace game {

namespace map_layout {

Vec2 slot_position(int i) {
  // A zigzag of eight steps with rounded tips: neighbours stand at least 80
  // units apart, so round buttons of 62 never touch, even at the turns.
  static constexpr float swing[8] = {0, 78, 140, 78, 0, -78, -140, -78};
  return {swing[i % 8], foot + (float(i) + 0.5f) * spacing};
}

}  // namespace map_layout

namespace {

void build_header(Node& canvas) {
  // The band of the top row, over the whole width. The scroll view clips the
  // steps at its lower edge, so a button there slides under the band as under
  // any fixed bar, instead of being cut off in mid-air; its shadow falls on
  // the steps, and it takes the pointer, so a tap on it reaches no step.
  // A light shade: the white title on it stands on the ColorA-C backdrop, checked against white.
  Image& band = ui::panel(canvas, "HeaderBar", {0, -map_layout::header_height / 2}, {0, map_layout::header_height},
                          Color::hex("#2b2d4247"));
  band.node().rect.anchor_min = {0, 1};
  band.node().rect.anchor_max = {1, 1};
  band.shadow = 8;
  // The title reads from the right, as Arabic does; the way home is on the left.
  Node& bar = ui::box(canvas, "Header", {-140, -98}, {250, 56});
  bar.rect.anchor({1, 1});
  ArabicText& title = ui::label(bar, "Title", "خريطة المراحل", {0, 0}, {250, 50}, 25, Color::white());
  title.wrap = false;
  title.align = HAlign::right;
  title.bold = true;
  Button& home = ui::button(canvas, "Home", "القائمة", {62, -98}, {100, 46}, Color::hex("#2b2d42b3"), [] {
    play_cue(&SoundsManger::clickSquare);
    lumo::engine().load_scene("Main");
  });
  home.node().rect.anchor({0, 1});
  home.node().find_child("Label")->get<Text>()->font_size = 18;
}

Node& build_lock_panel(Node& canvas) {
  Node& panel = ui::modal(canvas, "panel_lock_step", {340, 320});
  Node& card = ui::card_of(panel);
  Node& icon = ui::box(card, "Lock", {0, 92}, {84, 84});
  // The lock icon's round ground: a picture, nothing is written on it.
  Image& disc = ui::panel(icon, "Disc", {0, 0}, {84, 84}, Color::hex("#efe8ff"));
  disc.sprite = Sprite::circle;
  Image& shackle = ui::panel(icon, "Shackle", {0, 12}, {34, 34}, Color::clear());
  shackle.sprite = Sprite::circle;
  shackle.outline = theme::ink;
  shackle.outline_width = 6;
  ui::panel(icon, "Body", {0, -10}, {44, 32}, theme::ink, 7);
  ui::label(card, "Title", "المرحلة مقفلة", {0, 22}, {300, 46}, theme::title_size, theme::ink).bold = true;
  ui::label(card, "Text", "أنهِ المراحل التي قبلها لتفتح هذه المرحلة", {0, -30}, {290, 60}, 19, theme::soft_ink)
      .font = FontRole::body;
  Node* p = &panel;
  Button& ok = ui::button(card, "Close", "حسناً", {0, -112}, {180, 60}, theme::calm, [p] {
    play_cue(&SoundsManger::clickSquare);
    p->set_active(false);
  });
  ui::set_main_button(panel, ok);
  card.add<Animation>();
  return panel;
}

Node& build_launch_card(Node& canvas, MapManger& map) {
  Image& card = ui::panel(canvas, "launch_card", {0, 30}, {280, 150}, theme::glass, theme::panel_radius);
  card.shadow = 10;
  Node& n = card.node();
  ArabicText& title = ui::label(n, "Title", "", {0, 22}, {260, 60}, 40, theme::ink);
  title.bold = true;
  title.shrink_to_fit = true;  // "المرحلة 100" and beyond, on one line over the note
  map.launch_note = ui::label(n, "Text", "استعد…", {0, -36}, {260, 40}, 22, theme::soft_ink).ref<Text>();
  card.catch_pointer = false;  // a notice never keeps the player from the steps
  n.add<Animation>();
  n.set_active(false);
  map.launch_card = n.ref();
  map.launch_text = title.ref<Text>();
  return n;
}

}  // namespace

void build_map_scene(Engine& e) {
  SceneFrame frame = build_scene_frame(e, "Map", /*ui_camera=*/true);
  // The pan rides on the main camera; the map's widgets are seen through
  // their own camera, so it never moves them.
  frame.camera.node().add<MainCameraScroll>();
  Node& canvas = frame.canvas;
  add_backdrop_decor(canvas);
  MapManger& map = canvas.add<MapManger>();
  // On a desktop keyboard, Enter starts the step the player is on.
  canvas.add<KeyboardPlay>().on_enter = [&map] {
    if (Node* buttons = map.parent_btns.get(); buttons && buttons->active_self()) map.clickStep(map.step);
  };

  // The launcher, which reads the catalogue when a step is first chosen.
  e.create_root("WebsManger").add<WebsManger>();

  // The scroll view under the top bar, over the whole width.
  Node& scroll_node = canvas.add_child("Scroll");
  scroll_node.rect.anchor_min = {0, 0};
  scroll_node.rect.anchor_max = {1, 1};
  scroll_node.rect.size = {0, -map_layout::header_height};
  scroll_node.rect.pos = {0, -map_layout::header_height / 2};
  ScrollView& scroll = scroll_node.add<ScrollView>();

  Node& column = scroll_node.add_child("parent_btns");
  column.rect.anchor({0.5f, 0});
  column.rect.pivot = {0.5f, 0};
  column.rect.size = {map_layout::column_width, map_layout::column_height};
  scroll.content = column.ref();
  map.parent_btns = column.ref();
  // The buttons themselves are made by the map, for the steps in reach of
  // the view. The end of the road waits here until the last one is made.
  const float centre = -map_layout::slot_position(MapManger::max_buttons - 1).x;
  Image& goal = ui::panel(column, "goal", {centre, 124}, {200, 62}, theme::glass, 31);
  goal.shadow = 6;
  goal.catch_pointer = false;
  ui::label(goal.node(), "Text", "🏆 خط النهاية", {0, 2}, {190, 52}, 22, theme::ink).bold = true;
  goal.node().set_active(false);
  map.goal = goal.node().ref();
  scroll.on_value_changed = [ref = map.ref<MapManger>()](Vec2 v) {
    if (MapManger* m = ref.get()) m->onValueChanged(v);
  };

  build_header(canvas);

  ParticleEffect& fx = ui::box(canvas, "particleSystem", {0, 0}, {10, 10}).add<ParticleEffect>();
  fx.count = 46;
  fx.speed = 330;
  fx.size = 12;
  fx.lifetime = 1.2f;
  fx.colors = {Color::hex("#ffd34d"), Color::white(), Color::hex("#8fd3f4"), Color::hex("#ff8fab")};
  map.particleSystem = fx.ref<ParticleEffect>();

  build_launch_card(canvas, map);
  map.panel_lock_step = build_lock_panel(canvas).ref();

  Node& zoom = canvas.add_child("map_zoom_effect");
  map.map_zoom_effect = zoom.add<SoundPlayer>().ref<SoundPlayer>();
  map.map_zoom_clip = e.resources().clip("sounds/map_zoom");
}

}  // namespace game
