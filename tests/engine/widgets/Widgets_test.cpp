/*
 * Checks widget geometry and pointer handling against a real engine. Node trees are built by hand,
 * then either their world rectangles are read back or a scripted pointer is fed in, with a frame
 * run after each step so that the widgets react to it. World y grows upwards from the middle of
 * the screen while screen y grows downwards, so pointer positions go through `world_to_screen`.
 * Expected values are worked out by hand from sizes, anchors and padding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/widgets/BoxCollider.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "support/TestEngine.h"

using namespace lumo;
using lumo::test::run_frames;

namespace {

// GoogleTest builds a new fixture for each test, so roots, pointer state and screen size never
// carry over from one test to the next.
class WidgetTest : public ::testing::Test {
 protected:
  Engine engine{test::test_config()};

  // The Image makes the box catch the pointer: a box with nothing else on it still blocks what
  // lies beneath, as `panel` does in the click test.
  Node& box(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node& n = parent.add_child(name);
    n.rect.pos = pos;
    n.rect.size = size;
    n.add<Image>();
    return n;
  }
  // Screen pixel of a world point; the default screen is the 414 x 896 frame.
  Vec2 screen(Node& n) { return engine.world_to_screen(n.root(), n.world_rect().center()); }
  // Press, move and release each get a frame of their own. Both points are fixed pixels worked out
  // before the press, so they don't follow a node that moves during the gesture. Equal points make
  // a tap, different ones a drag.
  void tap_at(Vec2 down, Vec2 up) {
    engine.input().pointer_down(down);
    run_frames(engine, 1);
    engine.input().pointer_move(up);
    run_frames(engine, 1);
    engine.input().pointer_up(up);
    run_frames(engine, 1);
  }
};

// The root is centred on the origin, so it spans -207 to 207 across and -448 to 448 up. A
// WorldRect's x and y are its lower left corner: the corner node's top right sits at (197, 443),
// and taking off its 50 x 20 size gives (147, 423).
TEST_F(WidgetTest, AnchoredRectanglesAndWorldPositions) {
  Node& root = engine.create_root("root");
  root.rect.size = {414, 896};
  Node& corner = root.add_child("corner");
  corner.rect.anchor({1, 1});  // top right of the parent
  corner.rect.pivot = {1, 1};
  corner.rect.size = {50, 20};
  corner.rect.pos = {-10, -5};
  Node& filled = root.add_child("filled");
  // A margin of 7 on both sides leaves 400 of the 414, and the scale of 2 doubles that to 800. The
  // child's offset of 10 and width of 4 double in the same way, to 20 and 8.
  filled.rect.fill(7);
  filled.scale = 2;
  Node& inner = filled.add_child("inner");
  inner.rect.pos = {10, 0};
  inner.rect.size = {4, 4};

  const WorldRect c = corner.world_rect();
  EXPECT_FLOAT_EQ(c.x, 207 - 10 - 50);
  EXPECT_FLOAT_EQ(c.y, 448 - 5 - 20);
  const WorldRect f = filled.world_rect();
  EXPECT_FLOAT_EQ(f.w, (414 - 14) * 2);
  const WorldRect i = inner.world_rect();
  EXPECT_FLOAT_EQ(i.center().x, 20);  // scaled with its parent
  EXPECT_FLOAT_EQ(i.w, 8);
  // The parent's scale has to be undone here: a world x of -30 is a local -15.
  inner.set_world_position({-30, 12});
  EXPECT_FLOAT_EQ(inner.world_position().x, -30);
  EXPECT_FLOAT_EQ(inner.world_position().y, 12);
}

// The row spans -150 to 150, and the padding brings its ends in to 140. Centred, the 140 units of
// children run from -70 to 70, so the first centre is -50. At the start the first centre is -140 +
// 20 = -120. Right to left mirrors both the order and the ends, so `end` then packs against the
// left.
TEST_F(WidgetTest, RowLayoutPlacesChildrenLeftToRightOrRightToLeft) {
  struct Case {
    bool rtl;
    Align align;
    std::vector<float> centres;  // of children a, b, c
  };
  // Three children 40 wide with 10 between them in a 300-wide row: 140 in all.
  const std::vector<Case> cases{
      {false, Align::center, {-50, 0, 50}},
      {true, Align::center, {50, 0, -50}},
      {false, Align::start, {-120, -70, -20}},
      {true, Align::start, {120, 70, 20}},  // an Arabic row starts at the right
      {true, Align::end, {-20, -70, -120}},
  };
  for (const auto& c : cases) {
    Node& row = engine.create_root("row");
    row.rect.size = {300, 60};
    auto& layout = row.add<Layout>();
    layout.axis = Axis::row;
    layout.spacing = 10;
    layout.padding = {10, 10, 0, 0};
    layout.right_to_left = c.rtl;
    layout.main_align = c.align;
    for (const char* name : {"a", "b", "c"}) box(row, name, {0, 0}, {40, 40});
    // An inactive child must take no room. If it counted, the row would be 190 long and the first
    // centred child would sit at -75 instead of -50.
    box(row, "hidden", {0, 0}, {40, 40}).set_active(false);
    engine.layout_pass();
    for (size_t i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(row.child(i)->world_rect().center().x, c.centres[i])
          << "rtl=" << c.rtl << " align=" << int(c.align) << " child " << i;
    row.destroy();
    run_frames(engine, 1);
  }
}

// The height of 10 set at first is far too small on purpose: with `fit` the layout replaces it
// with padding, children and spacing, 85 in all.
TEST_F(WidgetTest, ColumnLayoutFitsItsChildren) {
  Node& col = engine.create_root("col");
  col.rect.size = {100, 10};
  auto& layout = col.add<Layout>();
  layout.axis = Axis::column;
  layout.spacing = 5;
  layout.padding = {0, 0, 10, 10};
  layout.fit = true;
  for (const char* name : {"a", "b"}) box(col, name, {0, 0}, {20, 30});
  engine.layout_pass();
  EXPECT_FLOAT_EQ(col.rect.size.y, 10 + 30 + 5 + 30 + 10);
  EXPECT_GT(col.child(0)->world_rect().y, col.child(1)->world_rect().y);  // first on top
}

// `under` and `panel` share a centre, so one tap point tells which of them takes the click. The
// label lets the pointer through, but only to the panel behind it, which still blocks the button.
TEST_F(WidgetTest, ClickNeedsReleaseOverThePressedWidgetAndGoesToTheTopmost) {
  Node& root = engine.create_root("root");
  int a_clicks = 0, b_clicks = 0, under_clicks = 0;
  Node& a = box(root, "a", {-100, 0}, {80, 80});
  a.add<Button>().add_action([&] { ++a_clicks; });
  Node& b = box(root, "b", {100, 0}, {80, 80});
  b.add<Button>().add_action([&] { ++b_clicks; });
  Node& under = box(root, "under", {100, 200}, {80, 80});
  under.add<Button>().add_action([&] { ++under_clicks; });
  Node& panel = box(root, "panel", {100, 200}, {120, 120});  // drawn later: on top, blocks
  Node& label = box(panel, "label", {0, 0}, {20, 20});
  label.get<Image>()->catch_pointer = false;
  run_frames(engine, 1);

  tap_at(screen(a), screen(a));
  tap_at(screen(a), screen(b));  // pressed on a, released on b: nothing
  tap_at(screen(under), screen(under));
  EXPECT_EQ(a_clicks, 1);
  EXPECT_EQ(b_clicks, 0);
  EXPECT_EQ(under_clicks, 0);

  // The same two taps now give the opposite results: with the panel inactive `under` is reached,
  // and `a` stays at its one earlier click because it is no longer interactable.
  panel.set_active(false);
  a.get<Button>()->interactable = false;
  tap_at(screen(under), screen(under));
  tap_at(screen(a), screen(a));
  EXPECT_EQ(under_clicks, 1);
  EXPECT_EQ(a_clicks, 1);
}

// Records pointer calls in the order they arrive. `log` has to be set before the pointer reaches
// the node, as the handlers use it unchecked.
class Enterable : public Component, public PointerTarget {
 public:
  std::vector<std::string>* log = nullptr;
  void on_pointer_down() override { log->push_back("down " + node().name); }
  void on_pointer_enter() override { log->push_back("enter " + node().name); }
  void on_pointer_up() override { log->push_back("up " + node().name); }
};

// The pressed cell gets a down but no enter, and it also gets the up, although the release happens
// over c2.
TEST_F(WidgetTest, HeldPointerEntersEachTargetItMovesOnto) {
  Node& root = engine.create_root("root");
  std::vector<std::string> log;
  std::vector<Node*> cells;
  for (int i = 0; i < 3; ++i) {
    Node& c = box(root, "c" + std::to_string(i), {-100.0f + 100 * i, 0}, {60, 60});
    c.add<Enterable>().log = &log;
    cells.push_back(&c);
  }
  run_frames(engine, 1);
  engine.input().pointer_down(screen(*cells[0]));
  run_frames(engine, 1);
  // The repeated 2 moves the pointer to where it already is, which must not enter c2 a second
  // time.
  for (int i : {1, 2, 2}) {
    engine.input().pointer_move(screen(*cells[size_t(i)]));
    run_frames(engine, 1);
  }
  engine.input().pointer_up(screen(*cells[2]));
  run_frames(engine, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"down c0", "enter c1", "enter c2", "up c0"}));
}

// The cells stand 100 apart, so a single move from c0 to c3 jumps over two of them. Targets are
// found along the path between the two positions, not just at its end. On the way back c3 is not
// entered again, since the pointer is already on it.
TEST_F(WidgetTest, AQuickDragEntersEveryTargetOnItsWayInOrder) {
  Node& root = engine.create_root("root");
  std::vector<std::string> log;
  std::vector<Node*> cells;
  for (int i = 0; i < 4; ++i) {
    Node& c = box(root, "c" + std::to_string(i), {-150.0f + 100 * i, 0}, {60, 60});
    c.add<Enterable>().log = &log;
    cells.push_back(&c);
  }
  run_frames(engine, 1);
  engine.input().pointer_down(screen(*cells[0]));
  run_frames(engine, 1);
  // From the first to the last between two frames, and back to the second.
  engine.input().pointer_move(screen(*cells[3]));
  run_frames(engine, 1);
  engine.input().pointer_move(screen(*cells[1]));
  run_frames(engine, 1);
  engine.input().pointer_up(screen(*cells[1]));
  run_frames(engine, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"down c0", "enter c1", "enter c2", "enter c3", "enter c2", "enter c1", "up c0"}));
}

// The loss counts as a release at once, before any frame runs, and keeps the last position. The
// frame after it delivers the up to `a`, which took the press, not to `b` under the pointer.
TEST_F(WidgetTest, ALostPointerEndsTheDragWhereItWasLastSeenAndOnlyOnce) {
  Node& root = engine.create_root("root");
  std::vector<std::string> log;
  Node& a = box(root, "a", {-100, 0}, {60, 60});
  a.add<Enterable>().log = &log;
  Node& b = box(root, "b", {100, 0}, {60, 60});
  b.add<Enterable>().log = &log;
  run_frames(engine, 1);
  Input& in = engine.input();
  in.pointer_down(screen(a));
  run_frames(engine, 1);
  in.pointer_move(screen(b));
  run_frames(engine, 1);
  // The window lost focus (or the pointer left it) with the button still down.
  in.pointer_lost();
  EXPECT_TRUE(in.released());
  EXPECT_FALSE(in.held());
  EXPECT_EQ(in.position(), screen(b));
  run_frames(engine, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"down a", "enter b", "up a"}));
  // Losing it again, with nothing held, is no second release.
  in.pointer_lost();
  EXPECT_FALSE(in.released());
  run_frames(engine, 1);
  EXPECT_EQ(log.size(), 3u);
}

// Content 1400 high in a 400-high view leaves 1000 units to scroll. It is anchored by its bottom
// edge, so position 0 shows its lower end and 1 its top.
TEST_F(WidgetTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
  Node& root = engine.create_root("root");
  Node& view = box(root, "view", {0, 0}, {300, 400});
  auto& sv = view.add<ScrollView>();
  Node& content = view.add_child("content");
  content.rect.size = {300, 1400};
  content.rect.anchor({0.5f, 0});
  content.rect.pivot = {0.5f, 0};
  content.rect.pos = {0, 0};
  sv.content = content.ref();
  std::vector<Vec2> changes;
  sv.on_value_changed = [&](Vec2 p) { changes.push_back(p); };
  int clicks = 0;
  Node& btn = box(content, "btn", {0, -500}, {100, 100});  // inside the view's lower part
  // Anchored to the content's middle, which lies 500 above the view's centre, the button at -550
  // stands at -50, inside the view. After the drag of 200 it covers -300 to -200, just below the
  // view's lower edge.
  btn.rect.anchor({0.5f, 0.5f});
  btn.rect.pos = {0, -550};
  btn.add<Button>().add_action([&] { ++clicks; });
  run_frames(engine, 2);
  EXPECT_FLOAT_EQ(sv.normalized_position().y, 0);

  const Vec2 start = screen(btn);
  tap_at(start, start + Vec2{0, 200});  // drag the content down by 200 px = 200 units
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(sv.normalized_position().y, 200.0f / 1000, 1e-3);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.2f, 1e-3);
  tap_at(screen(btn), screen(btn));  // hidden below the viewport now: clipped, no click
  EXPECT_EQ(clicks, 0);
  // Far past the end it stops at the top.
  tap_at(start, start + Vec2{0, 890});
  // From 200, the first drag of 890 already asks for 1090 of the 1000 units, so this one begins at
  // the end and must not go past it.
  tap_at(start, start + Vec2{0, 890});
  EXPECT_FLOAT_EQ(sv.normalized_position().y, 1);
}

// `ortho_size` is half the visible height: 896 units over 1792 pixels is 2 pixels a unit, so 828
// pixels show 414 units. With the camera at y 100, the top left pixel is (-207, 100 + 448).
TEST_F(WidgetTest, CameraConvertsBetweenScreenAndWorld) {
  Node& cam_node = engine.create_root("camera");
  auto& cam = cam_node.add<Camera>();
  cam_node.rect.pos = {0, 100};
  cam.ortho_size = 448;
  engine.set_screen_size({828, 1792});
  const Vec2 w = cam.screen_to_world({414, 896}, engine.screen_size());
  EXPECT_FLOAT_EQ(w.x, 0);
  EXPECT_FLOAT_EQ(w.y, 100);
  const Vec2 corner = cam.screen_to_world({0, 0}, engine.screen_size());
  EXPECT_FLOAT_EQ(corner.x, -207);
  EXPECT_FLOAT_EQ(corner.y, 548);
  const Vec2 back = cam.world_to_screen(corner, engine.screen_size());
  EXPECT_FLOAT_EQ(back.x, 0);
  EXPECT_FLOAT_EQ(back.y, 0);
}

TEST_F(WidgetTest, CollidersTouchInWorldSpace) {
  Node& root = engine.create_root("root");
  // The return type is spelled out because a plain `auto` lambda would return a copy of the
  // collider instead of the one on the node.
  auto make = [&](const char* name, Vec2 pos, Vec2 size) -> BoxCollider& {
    Node& n = root.add_child(name);
    n.rect.pos = pos;
    n.rect.size = size;
    return n.add<BoxCollider>();
  };
  BoxCollider& a = make("a", {0, 0}, {100, 100});
  BoxCollider& b = make("b", {90, 0}, {100, 100});
  BoxCollider& c = make("c", {0, 300}, {100, 100});
  // `a` reaches to 50 and `b` begins at 40, an overlap of 10. No frame is run first, so `touching`
  // has to work from the current rectangles.
  EXPECT_TRUE(a.touching(b));
  EXPECT_FALSE(a.touching(c));
  c.node().set_world_position({40, 60});  // dragged onto a
  EXPECT_TRUE(a.touching(c));
  // The rectangles still overlap; being inactive alone ends the contact.
  c.node().set_active(false);
  EXPECT_FALSE(a.touching(c));
}

}  // namespace
