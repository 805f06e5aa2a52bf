#include "game/puzzles/ordering/Game8Scene.h"

#include "engine/core/Engine.h"
#include "engine/widgets/BoxCollider.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/ordering/Ordering.h"
#include "game/puzzles/PuzzleBar.h"
#include "game/puzzles/drag/DragItem.h"
#include "game/puzzles/drag/DragScene.h"
#include "game/puzzles/ordering/Item8.h"
#include "game/puzzles/ordering/Manger8.h"
#include "game/puzzles/ordering/park_item8.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::ordering {

namespace {

constexpr float kColumnsY = -50;  // the columns run from 250 down to -350
constexpr Vec2 kColumn{190, 600};

Node& column(Node& root, const std::string& name, float x, float y) {
  Node& n = ui::box(root, name, {x, y}, kColumn);
  Layout& l = n.add<Layout>();
  l.axis = Axis::column;
  return n;
}

}  // namespace

Node& holder_template(Node& parent) {
  Node& n = parent.add_child("holder");
  n.rect.size = {190, 100};
  Image& well = n.add_child("well").add<Image>();
  well.node().rect.fill(5);
  well.color = Color::hex("#00000010");  // a faint shadow where a card goes: nothing is read on it
  well.corner_radius = 16;
  well.catch_pointer = false;
  return n;
}

Node& slot_template(Node& parent) {
  Node& n = parent.add_child("slot");
  n.rect.size = {190, 100};
  park_item8& s = n.add<park_item8>();
  BoxCollider& c = n.add<BoxCollider>();
  s.collider = c.ref<BoxCollider>();
  // The slot's one child of its own: its card, with the number on the right.
  Image& card = n.add_child("card").add<Image>();
  card.node().rect.fill(4);
  card.color = theme::puzzle_card;
  card.corner_radius = 18;
  card.outline = theme::card_outline;
  card.outline_width = 2;
  card.catch_pointer = false;
  Image& badge = ui::panel(card.node(), "badge", {0, 0}, {26, 26}, theme::calm);
  badge.sprite = Sprite::circle;
  badge.node().rect.anchor({1, 0.5f});
  badge.node().rect.pos = {-15, 0};
  badge.catch_pointer = false;
  Text& num = ui::label(badge.node(), "text_num_park", "", {0, 1}, {26, 26}, 15, Color::white());
  num.bold = true;
  s.text_num_park = num.ref<Text>();
  return n;
}

Node& item_template(Node& parent) {
  DragItemParts parts = drag_item(parent, {124, 84}, 16);
  Item8& it = parts.node.add<Item8>();
  it.rawImage = parts.picture;
  it.arabicText = parts.text;
  it.true_mark = parts.mark;
  return parts.node;
}

void build_game8(Engine& e) {
  Node& root = puzzle_bar::scene_root(e, kScene);
  Manger8& m = root.add<Manger8>();
  m.item_prefap_p = &holder_template;
  m.park_item_prefap = &slot_template;
  m.item_prefap = &item_template;
  // A larger question lowers the columns: they have the room above the bottom bar.
  const float y = kColumnsY - build_drag_frame(root, m);

  // Slots on the right, where an Arabic reader starts; the waiting items on the left.
  m.panel_park = column(root, "panel_park", 101, y).ref();
  m.panel_items = column(root, "panel_items", -101, y).ref();

  build_error_button(root, m, {-101, y}, [&m] { m.btn_err_rest(); });
}

}  // namespace game::ordering
