#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/widgets/Camera.h"
#include "engine/widgets/ParticleEffect.h"
#include "engine/widgets/ScrollView.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Theme.h"
#include "game/steps/MapScene.h"
#include "game/steps/Step_btn.h"
#include "StepsFixture.h"
#include "support/RenderProbe.h"

using namespace lumo;
using game::Step_btn;

namespace {

class MapTest : public test::StepsFixture {
 protected:
  // The map as a player with this frontier and step count finds it.
  void open_map(int frontier, int total = 100) {
    run("scene Main");
    base().total_step_count = total;
    store().set_int("step", frontier);
    run("scene Map");
  }
  Node& column() { return *map().parent_btns; }
  Node& viewport() { return *at("Map/Scroll"); }
  ScrollView& scroll() { return *viewport().get<ScrollView>(); }
  // The button of a slot, which exists only while the slot is in reach of the view.
  Step_btn& button(int slot) {
    Step_btn* b = map().button(slot);
    if (!b) throw std::runtime_error("slot " + std::to_string(slot) + " has no button");
    return *b;
  }
  // Checks every button the column holds now: it is a slot in reach of the
  // view, it shows its step with that step's look, and every slot in view
  // has one. Adds the slots it saw to `seen`.
  void expect_buttons_in_reach(int first, int frontier, std::set<int>& seen) {
    const WorldRect view = viewport().world_rect();
    const float reach = game::MapManger::reach * game::map_layout::spacing + Step_btn::diameter;
    for (const auto& child : column().children()) {
      const Step_btn* b = child->get<Step_btn>();
      if (!b || !child->active_self()) continue;
      const int number = std::stoi(b->id->text);
      const int slot = number - first;
      SCOPED_TRACE(number);
      ASSERT_GE(slot, 0);
      ASSERT_LT(slot, map().shown());
      EXPECT_EQ(map().button(slot), b);
      EXPECT_EQ(child->name, "btn" + std::to_string(slot + 1));
      const WorldRect r = child->world_rect();
      EXPECT_GT(r.y + r.h, view.y - reach) << "a button far below the view is still built";
      EXPECT_LT(r.y, view.y + view.h + reach) << "a button far above the view is still built";
      if (number < frontier) {
        EXPECT_EQ(b->background->color, base().green);
        EXPECT_EQ(b->id->color, Color::white());
        EXPECT_FALSE(b->lock_img->active_self());
        EXPECT_TRUE(b->id->node().active_self());
        EXPECT_FALSE(b->halo->active_self());
      } else if (number == frontier) {
        EXPECT_EQ(b->background->color, Color::white());
        EXPECT_EQ(b->id->color, Step_btn::number);
        EXPECT_FALSE(b->lock_img->active_self());
        EXPECT_TRUE(b->halo->active_self());
      } else {
        EXPECT_EQ(b->background->color, Step_btn::locked_face);
        EXPECT_EQ(b->id->color, Step_btn::number);
        EXPECT_TRUE(b->lock_img->active_self());
        EXPECT_FALSE(b->halo->active_self());
      }
      seen.insert(slot);
    }
    for (int slot = 0; slot < map().shown(); ++slot) {
      const Vec2 at = game::map_layout::slot_position(slot);
      const float y = column().world_rect().y + at.y;
      if (y > view.y && y < view.y + view.h) EXPECT_NE(map().button(slot), nullptr) << "slot " << slot << " in view";
    }
  }
  // How far the column's foot sits below the viewport's.
  float shift() { return viewport().world_rect().y - column().world_rect().y; }
  // Releases the last launch recorded by a test type.
  int launched = 0;
  void count_launches(int type) {
    game::PuzzleType t = *game::shipped_type(type);
    t.load_step = [this](const game::Step&, Engine&) {
      ++launched;
      return true;
    };
    game::register_type(std::move(t));
  }
};

TEST_F(MapTest, ButtonsOffsetAndScrollLimitByFrontier) {
  struct Case {
    int frontier, total;
    int first, last;  // step numbers on the active buttons
    int in_block;     // now_step_in_map
    float offset;
  };
  const Case cases[] = {
      {1, 300, 1, 6, 1, 0},         {8, 300, 1, 13, 8, 0},         {11, 300, 1, 16, 11, 440},
      {35, 300, 1, 40, 35, 1400},   {36, 300, 1, 41, 36, 1872},    {98, 300, 1, 100, 98, 5096},
      {98, 100, 1, 100, 98, 5096},  {100, 300, 1, 100, 100, 5200}, {150, 300, 101, 155, 50, 2600},
      {3, 5, 1, 5, 3, 0},  // the step count stops the column
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frontier " << c.frontier << " of " << c.total);
    open_map(c.frontier, c.total);
    EXPECT_EQ(map().step, c.frontier);
    EXPECT_EQ(map().now_step_in_map, c.in_block);
    const int shown = c.last - c.first + 1;
    EXPECT_EQ(map().shown(), shown);
    EXPECT_EQ(map().button(shown), nullptr) << "no button past the last step shown";
    std::set<int> seen;
    expect_buttons_in_reach(c.first, c.frontier, seen);
    EXPECT_NEAR(shift(), c.offset, 0.01);
    EXPECT_EQ(map().last_pos, column().world_position());
    // The frontier's button is in view once the column has moved.
    const int frontier_slot = c.frontier - c.first;
    if (frontier_slot < shown) {
      const WorldRect view = viewport().world_rect(), b = button(frontier_slot).node().world_rect();
      EXPECT_GE(b.y, view.y);
      EXPECT_LE(b.y + b.h, view.y + view.h);
    }
    // The vertical scroll may not stay above the frontier's share of the block.
    const float limit = float(c.in_block) / 100;
    EXPECT_LE(scroll().normalized_position().y, limit) << "the start must not already be past the limit";
    const Vec2 before = column().world_position();
    if (limit < 1) {  // at the block's last step the whole column is open
      scroll().set_normalized_position({0, std::min(1.0f, limit + 0.03f)});
      run("frames 1");
      EXPECT_EQ(column().world_position(), before) << "a scroll past the limit is undone";
    }
    scroll().set_normalized_position({0, limit * 0.5f});
    run("frames 1");
    EXPECT_NE(column().world_position(), before);
    EXPECT_EQ(map().last_pos, column().world_position()) << "an accepted scroll becomes the fallback";
    // Scrolled through from the foot to the limit, the column shows every
    // step it holds, each with its look, and builds only what is in reach.
    for (float y = 0; y <= limit; y += 0.02f) {
      scroll().set_normalized_position({0, y});
      run("frames 1");
      expect_buttons_in_reach(c.first, c.frontier, seen);
    }
    EXPECT_EQ(int(seen.size()), shown) << "some steps never got a button";
  }
}

// A stored frontier is outside input (an old version, a hand-edited store):
// the map takes it within 1 and one past the last step, never overflows on
// it, and leaves the stored value as it is.
TEST_F(MapTest, StoredFrontiersOutOfRangeAreTakenAtTheNearestEnd) {
  struct Case {
    int stored;
    int step;                 // what the map uses
    int shown, in_block;      // active buttons; the frontier's place in its block
    const char* progress;     // the menu's progress line
  };
  const Case cases[] = {
      {0, 1, 6, 1, "المرحلة 1 من 100"},
      {-1, 1, 6, 1, "المرحلة 1 من 100"},
      {INT_MIN, 1, 6, 1, "المرحلة 1 من 100"},
      {101, 101, 100, 100, "المرحلة 100 من 100"},  // every step solved
      {1000, 101, 100, 100, "المرحلة 100 من 100"},
      {INT_MAX, 101, 100, 100, "المرحلة 100 من 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store().set_int("step", c.stored);
    run("scene Main");
    run("expect text Main/Menu/Progress " + std::string(c.progress));
    run("scene Map");
    EXPECT_EQ(map().step, c.step);
    EXPECT_EQ(map().now_step_in_map, c.in_block);
    EXPECT_EQ(map().shown(), c.shown);
    std::set<int> seen;
    expect_buttons_in_reach(1, c.step, seen);
    // Step 1 is open to every player; after the last step every button is solved.
    if (c.step > 100) {
      EXPECT_EQ(button(99).background->color, base().green);
      scroll().set_normalized_position({0, 0});
      run("frames 1");
      expect_buttons_in_reach(1, c.step, seen);
    }
    EXPECT_FALSE(button(0).lock_img->active_self());
    EXPECT_EQ(store().get_int("step", 0), c.stored) << "the stored value is not rewritten";
  }
}

TEST_F(MapTest, ScrollLimitAtFifteenByHandAndByDragging) {
  open_map(15);
  ASSERT_EQ(map().now_step_in_map, 15);
  const Vec2 start_pos = column().world_position();
  scroll().set_normalized_position({0, 0.2f});
  run("frames 1");
  EXPECT_EQ(column().world_position(), start_pos) << "0.2 is past 15/100: back where it was";
  scroll().set_normalized_position({0, 0.1f});
  run("frames 1");
  EXPECT_NEAR(scroll().normalized_position().y, 0.1f, 1e-4);
  EXPECT_EQ(map().last_pos, column().world_position());
  // The player's finger goes through the same limit: pulling the column down
  // moves the view up, towards the locked steps, and stops at 0.15.
  const Vec2 start = engine.world_to_screen(viewport().root(), viewport().world_rect().center());
  engine.input().pointer_down(start);
  run("frames 1");
  for (int i = 1; i <= 10; ++i) {
    engine.input().pointer_move({start.x, start.y + 60.0f * float(i)});
    run("frames 1");
    EXPECT_LE(scroll().normalized_position().y, 0.15f) << "move " << i;
  }
  engine.input().pointer_up({start.x, start.y + 600});
  run("frames 1");
  EXPECT_GT(scroll().normalized_position().y, 0.12f) << "the drag did move the view";
  EXPECT_LE(scroll().normalized_position().y, 0.15f);
  EXPECT_EQ(engine.active_scene(), "Map") << "a drag is no tap";
}

TEST_F(MapTest, LockedStepIsRefusedWithTheFalseCueAndTheLockPanel) {
  open_map(8);
  count_launches(2);  // step 9's neighbours are not launched either
  const size_t cues_before = cues().size();
  run("tap Map/Scroll/parent_btns/btn9");
  EXPECT_EQ(cues().size(), cues_before + 1);
  EXPECT_EQ(last_cue(), "sounds/false_effect");
  run("expect active Map/panel_lock_step true\nexpect active Map/Scroll/parent_btns true");
  run("wait 4\nexpect scene Map");
  EXPECT_EQ(launched, 0);
  EXPECT_EQ(base().now_step, 0);
  EXPECT_TRUE(map().map_zoom_effect->history().empty());
  run("tap Map/panel_lock_step/Card/Close\nexpect active Map/panel_lock_step false");
  run("expect active Map/Scroll/parent_btns/btn3 true");
}

TEST_F(MapTest, UnlockedStepStartsExactlyThreeSecondsAfterTheTap) {
  open_map(8);
  count_launches(4);
  record(3).json = "{}";  // step 3 is four pictures
  run("tap Map/Scroll/parent_btns/btn3");
  // At once: the buttons go, the click cue, the particles and the zoom sound.
  run("expect active Map/Scroll/parent_btns false\nexpect active Map/launch_card true");
  EXPECT_EQ(last_cue(), "sounds/click_btn");
  EXPECT_EQ(map().particleSystem->plays(), 1);
  ASSERT_EQ(map().map_zoom_effect->history().size(), 1u);
  EXPECT_EQ(map().map_zoom_effect->history()[0].path, "sounds/map_zoom");
  EXPECT_EQ(map().map_zoom_effect->history()[0].pitch, 1.0f) << "the zoom keeps its own pitch";
  // The level is read while the effect plays, so that the puzzle follows it at once.
  EXPECT_EQ(launched, 1);
  // Three seconds are 90 frames of 1/30 s after the frame of the tap.
  run("frames 89");
  EXPECT_EQ(base().now_step, 0);
  EXPECT_EQ(engine.active_scene(), "Map");
  run("frames 1");
  EXPECT_EQ(launched, 1) << "read once, not again at the start";
  EXPECT_EQ(base().now_step, 3);
  EXPECT_EQ(engine.active_scene(), "Game4");
}

// Enter starts the frontier step even while the player has scrolled its
// button out of reach: the effect still starts where that button stands.
TEST_F(MapTest, EnterStartsTheFrontierStepWithItsEffectWhereItsButtonStands) {
  open_map(40);
  // Where the button stands on the column, which is what scrolling moves.
  const Vec2 on_column = button(39).node().world_rect().center() - column().world_position();
  scroll().set_normalized_position({0, 0});
  run("frames 1");
  ASSERT_EQ(map().button(39), nullptr) << "the frontier's button should be out of reach at the foot";
  run("key enter");
  EXPECT_EQ(map().particleSystem->plays(), 1);
  run("expect active Map/Scroll/parent_btns false");
  const Vec2 at = map().particleSystem->node().world_position() - column().world_position();
  EXPECT_NEAR(at.x, on_column.x, 0.01);
  EXPECT_NEAR(at.y, on_column.y, 0.01);
}

// The card that names the step being started keeps its title on one line
// inside the title's own box, whatever the number's length: a long one once
// broke mid-word and ran over the note under it.
TEST_F(MapTest, TheLaunchCardNamesTheStepOnOneLineInsideItsTitle) {
  for (const int frontier : {3, 100}) {
    SCOPED_TRACE(frontier);
    open_map(frontier);
    run("tap Map/Scroll/parent_btns/btn" + std::to_string(frontier) + "\nframes 20");
    Renderer renderer;
    const test::Picture shown = test::draw(engine, renderer);
    const PxRect card = test::screen_rect(engine, *at("Map/launch_card"));
    const PxRect title = test::screen_rect(engine, *at("Map/launch_card/Title"));
    const test::Rgb ink = test::rgb_of(game::theme::ink);
    int inside = 0, outside = 0;
    for (int y = int(card.y); y < int(card.y + card.h); ++y)
      for (int x = int(card.x); x < int(card.x + card.w); ++x) {
        if (shown.at(x, y).distance(ink) > 24) continue;
        const bool in_title = x >= title.x && x < title.x + title.w && y >= title.y && y < title.y + title.h;
        (in_title ? inside : outside) += 1;
      }
    EXPECT_GT(inside, 200) << "the title is not drawn";
    EXPECT_EQ(outside, 0) << "the title's letters fall outside its box";
    EXPECT_EQ(at("Map/launch_card/Title")->get<Text>()->text, "المرحلة " + std::to_string(frontier));
  }
}

TEST_F(MapTest, StepWithoutLevelLeavesThePlayerOnTheMap) {
  open_map(8);
  record(1).json = "";  // as if its level were not written yet
  run("tap Map/Scroll/parent_btns/btn1\nwait 3\nframes 1");
  EXPECT_EQ(engine.active_scene(), "Map");
  EXPECT_TRUE(Log::get().contains("step 1 has no level yet"));
  // The map says why nothing started, then the notice goes.
  run("expect active Map/Scroll/parent_btns true\nexpect active Map/launch_card true\n"
      "expect text Map/launch_card/Text قريباً\nwait 2.6\nexpect active Map/launch_card false");
  EXPECT_EQ(title(), "");
  EXPECT_EQ(engine.find_one<game::LearnManger>(), nullptr) << "no tutorial waits for a puzzle that is not coming";
  // And the player can choose again.
  count_launches(1);
  record(2).json = "{}";
  run("tap Map/Scroll/parent_btns/btn2\nwait 3\nexpect scene Game1");
}

TEST_F(MapTest, CameraPanMovesOppositeThePointerAndLeavesTheMapWidgets) {
  struct Case {
    int width, height;
    float pointer_move;  // screen pixels, up
  };
  const Case cases[] = {{414, 896, 100}, {1080, 1920, 100}, {1080, 2400, -70}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    run("set screen " + std::to_string(c.width) + " " + std::to_string(c.height));
    open_map(40);
    Camera& cam = *engine.main_camera();
    const float ppu = cam.pixels_per_unit(engine.screen_size());
    const Vec2 cam_before = cam.node().world_position();
    Node& btn = *at("Map/Scroll/parent_btns/btn40");
    const Vec2 btn_screen = engine.world_to_screen(btn.root(), btn.world_rect().center());
    // Hold the pointer over the header, outside the scroll view, and move it.
    const Vec2 p = engine.world_to_screen(btn.root(), at("Map/Header")->world_rect().center());
    engine.input().pointer_down(p);
    run("frames 1");
    EXPECT_EQ(cam.node().world_position(), cam_before) << "a press alone does not pan";
    engine.input().pointer_move({p.x, p.y - c.pointer_move});
    run("frames 1");
    const float expected = -(c.pointer_move / ppu) * 50 * engine.clock().fixed_step;
    EXPECT_NEAR(cam.node().world_position().y - cam_before.y, expected, 1e-3);
    EXPECT_EQ(cam.node().world_position().x, cam_before.x);
    engine.input().pointer_up({p.x, p.y - c.pointer_move});
    run("frames 1");
    const Vec2 after = engine.world_to_screen(btn.root(), btn.world_rect().center());
    EXPECT_NEAR(after.x, btn_screen.x, 1e-3);
    EXPECT_NEAR(after.y, btn_screen.y, 1e-3);
    // A pointer that is not held moves nothing.
    const Vec2 rest = cam.node().world_position();
    engine.input().pointer_move({p.x, p.y + 200});
    run("frames 1");
    EXPECT_EQ(cam.node().world_position(), rest);
  }
}

// A button scrolled up to the top row passes under the header's band: the band
// covers exactly what the scroll view does not, no ink of the button shows on
// it, and a tap on its covered part reaches nothing while a tap on the part
// still in view does.
TEST_F(MapTest, StepsPassUnderTheHeaderBandAndTakeNoTapThere) {
  open_map(20);
  Node& band = *at("Map/HeaderBar");
  const WorldRect view = viewport().world_rect();
  EXPECT_EQ(band.world_rect().y, view.y + view.h) << "the band starts where the steps stop";
  const WorldRect title = at("Map/Header")->world_rect();
  EXPECT_GE(band.world_rect().y + band.world_rect().h, title.y + title.h) << "the band runs behind the whole title";
  EXPECT_EQ(band.world_rect().w, view.w);
  const float edge = view.y + view.h;
  Node& locked = *at("Map/Scroll/parent_btns/btn24");  // a tap on it opens the lock panel
  Node& lock_panel = *at("Map/panel_lock_step");
  Node& root = locked.root();
  auto tap_at = [&](float world_y) {
    const Vec2 p = engine.world_to_screen(root, {locked.world_rect().center().x, world_y});
    engine.input().pointer_down(p);
    run("frames 1");
    engine.input().pointer_up(p);
    run("frames 1");
  };
  // How much of the button has gone under the band.
  for (float covered : {0.2f, 0.5f, 0.8f}) {
    SCOPED_TRACE(covered);
    const WorldRect b = locked.world_rect();
    scroll().drag_by({0, edge - (b.y + b.h) + covered * b.h});
    run("frames 1");
    const WorldRect moved = locked.world_rect();
    ASSERT_NEAR(moved.y + moved.h - edge, covered * moved.h, 0.01f) << "the map's limit let the drag through";

    tap_at(edge + (moved.y + moved.h - edge) / 2);
    EXPECT_FALSE(lock_panel.active_self()) << "a tap on the band reached the step under it";
    EXPECT_EQ(engine.active_scene(), "Map");
    tap_at((moved.y + edge) / 2);
    EXPECT_TRUE(lock_panel.active_self()) << "the part in view still takes a tap";
    lock_panel.set_active(false);

    // What shows: the band looks the same as with no button under it, and the
    // part below its edge shows the button.
    const PxRect px = test::screen_rect(engine, locked);
    const double edge_px = engine.world_to_screen(root, {0, edge}).y;
    Renderer with, without;
    const test::Picture shown = test::draw(engine, with);
    locked.set_active(false);
    const test::Picture hidden = test::draw(engine, without);
    locked.set_active(true);
    int under_band = 0, in_view = 0;
    for (int y = int(px.y) - 4; y < int(edge_px) - 1; ++y)
      for (int x = int(px.x) - 4; x < int(px.x + px.w) + 4; ++x)
        under_band += shown.at(x, y).distance(hidden.at(x, y)) > 0;
    for (int y = int(edge_px) + 2; y < int(px.y + px.h); ++y)
      for (int x = int(px.x); x < int(px.x + px.w); ++x) in_view += shown.at(x, y).distance(hidden.at(x, y)) > 8;
    EXPECT_EQ(under_band, 0) << "pixels of the covered button show on the band";
    EXPECT_GT(in_view, 0) << "the part below the band is not drawn";
  }
}

TEST_F(MapTest, BackKeyAndHomeButtonLeadToTheMenu) {
  open_map(5);
  run("key back\nframes 1\nexpect scene Main");
  run("scene Map\ntap Map/Home\nframes 1\nexpect scene Main");
  EXPECT_EQ(last_cue(), "sounds/click_square");
}

}  // namespace
