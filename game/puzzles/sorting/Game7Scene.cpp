/*
 * Builds the sorting scene's node tree and hands its parts to Manger7. The two template functions
 * make one area and one item; build_game7 stores them on the controller as factories and lays out
 * the frame, the row of areas, the tray with its start positions, the layer for items and the
 * error button. The offset returned by the frame is subtracted from the height of every one of
 * those parts that has a fixed position, so they move together.
 */
#include "game/puzzles/sorting/Game7Scene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/widgets/BoxCollider.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/sorting/Sorting.h"
#include "game/puzzles/PuzzleBar.h"
#include "game/puzzles/drag/DragItem.h"
#include "game/puzzles/drag/DragScene.h"
#include "game/puzzles/sorting/Item7.h"
#include "game/puzzles/sorting/Manger7.h"
#include "game/puzzles/sorting/Park7.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::sorting {

namespace {

// Shared by the area's node, its collider and the row that holds the areas, so the three stay the
// same height.
constexpr float kAreaHeight = 310;
constexpr float kAreasY = 80;
// The tray: four columns of three rows, filled from the top right.
constexpr float kTrayY = -200;
constexpr float kTrayColumn = 94;
constexpr float kTrayRow = 74;

}  // namespace

Node& park_template(Node& parent) {
  Node& n = parent.add_child("park");
  n.rect.size = {200, kAreaHeight};
  Park7& p = n.add<Park7>();
  BoxCollider& c = n.add<BoxCollider>();
  c.size = {200, kAreaHeight};
  p.collider = c.ref<BoxCollider>();
  Image& card = n.add_child("card").add<Image>();
  card.node().rect.fill(4);
  card.color = theme::puzzle_card;
  card.corner_radius = 22;
  card.outline = theme::card_outline;
  card.outline_width = 2;
  card.shadow = 4;
  // The card and the badge are decoration, so neither takes the pointer.
  card.catch_pointer = false;
  Image& badge = ui::panel(n, "badge", {0, kAreaHeight / 2 - 20}, {40, 28}, theme::calm, 14);
  badge.catch_pointer = false;
  Text& num = ui::label(badge.node(), "text_park_num", "", {0, 1}, {40, 28}, 18, Color::white());
  num.bold = true;
  p.text_park_num = num.ref<Text>();
  Node& places = n.add_child("places");
  places.rect.fill();
  // Every place is made at {0, 0} with the same 84 by 64 size as an item and a tray start, so a
  // change to one size has to be made in all three.
  for (int i = 0; i < places_per_area(2); ++i) ui::box(places, "place" + std::to_string(i), {0, 0}, {84, 64});
  p.places = places.ref();
  return n;
}

Node& item_template(Node& parent) {
  // drag_item builds the shared node and its widgets; Item7 only receives references to them.
  DragItemParts parts = drag_item(parent, {84, 64}, 15);
  Item7& it = parts.node.add<Item7>();
  it.rawImage = parts.picture;
  it.arabicText = parts.text;
  it.true_mark = parts.mark;
  return parts.node;
}

void build_game7(Engine& e) {
  Node& root = puzzle_bar::scene_root(e, kScene);
  Manger7& m = root.add<Manger7>();
  // Stored as function pointers, so nothing is created from either template here.
  m.Park7PreFab = &park_template;
  m.Item7PreFab = &item_template;
  // A larger question lowers the areas and the tray: they have the room above the bottom bar.
  const float lower = build_drag_frame(root, m);

  Node& areas = ui::box(root, "Panel_parks", {0, kAreasY - lower}, {400, kAreaHeight});
  Layout& row = areas.add<Layout>();
  row.right_to_left = true;  // area 1 on the right, where an Arabic reader starts
  m.Panel_parks = areas.ref();

  // A faint shadow under the cards: the cards carry their own face and edge.
  Image& tray = ui::panel(root, "tray", {0, kTrayY - lower}, {396, 3 * kTrayRow + 14}, Color::hex("#00000010"), 24);
  tray.catch_pointer = false;
  // Shares the tray's centre but is 14 units shorter, which leaves a margin of 7 above and below
  // the rows.
  Node& starts = ui::box(root, "Panel_items", {0, kTrayY - lower}, {396, 3 * kTrayRow});
  for (int i = 0; i < kTraySize; ++i) {
    const int col = i % 4, r = i / 4;
    // Offsets are measured from the tray's centre. Start 0 lands at (141, 74), the top right;
    // start 5 has column 1 and row 1, giving (47, 0); column 3 ends at x = -141.
    ui::box(starts, "start" + std::to_string(i), {(1.5f - col) * kTrayColumn, (1 - r) * kTrayRow}, {84, 64});
  }
  m.Panel_items = starts.ref();

  Node& items = root.add_child("items");
  items.rect.fill();
  m.parent = items.ref();

  // The lambda holds m by reference, so the controller must live for as long as the button can be
  // pressed.
  build_error_button(root, m, {0, kTrayY - lower}, [&m] { m.btn_err_rest(); });
}

}  // namespace game::sorting
