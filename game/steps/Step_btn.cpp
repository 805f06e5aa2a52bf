/*
 * Turns a press on a map button into a step number for the map, and assembles the node tree such a
 * button consists of. build() stacks halo, face, number and lock badge under one root and stores
 * references to them in the component, through which the look can be changed later. The label text
 * is the only place the step number is kept: click() parses it at press time, so whoever fills in
 * the label also decides which step opens.
 */
#include "game/steps/Step_btn.h"

#include <charconv>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"
#include "game/steps/MapManger.h"

using namespace lumo;

namespace game {

void Step_btn::click() {
  const Text* label = id.get();
  if (!label) return;
  int number = 0;
  const std::string& t = label->text;
  // from_chars stops at the first character that is not part of the number, so "12a" gives 12 with
  // end short of the text; the second test refuses that. An empty label fails through err.
  auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), number);
  if (err != std::errc() || end != t.data() + t.size()) {
    log_warning("step button '" + node().name + "' has no step number on it");
    return;
  }
  if (MapManger* map = engine().find_one<MapManger>()) map->clickStep(number);
}

Node& Step_btn::build(Node& parent, const std::string& name, Vec2 pos) {
  Node& root = ui::box(parent, name, pos, {diameter, diameter});
  root.rect.anchor({0.5f, 0});
  // Drawn whole and kept: the map scrolls a column of these every frame.
  root.keep_as_picture = true;
  Step_btn& btn = root.add<Step_btn>();

  // A soft glow round the current step; its accent ring comes from the palette.
  Image& halo = ui::panel(root, "halo", {0, 0}, {diameter + 18, diameter + 18}, Color::hex("#ffffff38"));
  halo.sprite = Sprite::circle;
  halo.outline = theme::accent;
  halo.outline_width = 4;
  halo.catch_pointer = false;
  halo.node().set_active(false);
  // Kept as a node, since the ring is switched on and off whole; the background below is kept as
  // an Image, so its look stays reachable.
  btn.halo = halo.node().ref();

  Image& face = ui::panel(root, "background", {0, 0}, {diameter, diameter}, locked_face);
  face.sprite = Sprite::circle;
  face.outline = Color::hex("#ffffffa6");
  face.outline_width = 2.5f;
  face.shadow = 4;
  btn.background = face.ref<Image>();

  Text& number_label = root.add_child("id").add<Text>();
  number_label.node().rect.size = {diameter, diameter};
  number_label.node().rect.pos = {0, 1};
  number_label.font_size = 23;
  number_label.bold = true;
  number_label.color = number;
  number_label.wrap = false;
  btn.id = number_label.ref<Text>();

  // A small padlock badge on the lower edge: a shackle ring over a body.
  Node& lock = ui::box(root, "lock_img", {diameter * 0.34f, -diameter * 0.32f}, {26, 26});
  Image& badge = ui::panel(lock, "badge", {0, 0}, {26, 26}, theme::ink);
  badge.sprite = Sprite::circle;
  badge.catch_pointer = false;
  Image& shackle = ui::panel(lock, "shackle", {0, 3}, {11, 11}, Color::clear());
  shackle.sprite = Sprite::circle;
  shackle.outline = Color::white();
  shackle.outline_width = 2;
  shackle.catch_pointer = false;
  Image& body = ui::panel(lock, "body", {0, -3}, {14, 10}, Color::white(), 2);
  body.catch_pointer = false;
  btn.lock_img = lock.ref();

  Button& b = root.add<Button>();
  Step_btn* self = &btn;
  // The action holds a bare pointer, which works because the Button sits on the same node as the
  // component it calls.
  b.add_action([self] { self->click(); });
  root.set_active(false);
  return root;
}

}  // namespace game
