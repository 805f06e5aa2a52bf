// Dragging items onto the group areas, the check once every item lies in an
// area, the error button, and a won board that takes no more input.
#include <gtest/gtest.h>

#include "game/puzzles/drag/Glide.h"
#include "SortingFixture.h"

using namespace lumo;
using game::Item7;

namespace {

class SortingPlay : public test::SortingFixture {};

TEST_F(SortingPlay, TheBoardHasNumberedAreasOfEvenWidthAndEveryItemOnceInTheTray) {
  struct Case {
    const char* json;
    float width;
    int items;
  };
  const Case cases[] = {{test::kTwoByTwo, 200, 4}, {test::kThreeGroups, 133, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    play(c.json);
    ASSERT_EQ(m().items.size(), size_t(c.items));
    for (int k = 1; k <= int(m().parks.size()); ++k) {
      EXPECT_EQ(m().parks[size_t(k - 1)]->size.x, c.width);
      EXPECT_EQ(m().park(k)->text_park_num->text, std::to_string(k));
    }
    std::set<const Node*> seen;
    for (const auto& r : m().items) {
      EXPECT_EQ(r->nowPark, 0);
      EXPECT_EQ(r->node().parent(), m().parent.get());
      EXPECT_EQ(r->node().world_position(), r->startPosition);
      seen.insert(&r->node());
    }
    EXPECT_EQ(seen.size(), size_t(c.items));
    EXPECT_EQ(runner.find("Game7/Panel_items"), nullptr) << "the start positions go once the items stand on them";
  }
  // Text mode: group 1 shows texts1, every later group texts2 from its start.
  play(test::kTwoByTwo);
  EXPECT_EQ(group(1)[1]->arabicText->text, "موزة");
  EXPECT_EQ(group(2)[0]->arabicText->text, "جزر");
}

TEST_F(SortingPlay, ADropGoesToTheLowestNumberedAreaItTouchesAndNowhereElseGlidesHome) {
  play(test::kTwoByTwo);
  Item7& it = *group(1)[0];
  // Right on the line between area 1 (on the right) and area 2: both are touched.
  const WorldRect one = area(1).world_rect();
  drag_to(it.node(), {one.x, one.center().y});
  EXPECT_EQ(it.nowPark, 1);
  EXPECT_EQ(last_cue(), "sounds/click_square");
  settle();
  EXPECT_EQ(it.node().parent()->parent()->parent(), &area(1)) << "on a place of area 1";
  EXPECT_EQ(it.node().world_position(), it.node().parent()->world_position());

  // Let go over the tray: no area. The item glides home and lands there exactly.
  pick_and_move(it.node(), {0, -300});
  EXPECT_EQ(it.nowPark, 1) << "a held item keeps its area until it is dropped";
  let_go();
  EXPECT_EQ(last_cue(), "sounds/old_effect");
  EXPECT_EQ(it.nowPark, 0);
  EXPECT_EQ(it.node().parent(), m().parent.get());
  EXPECT_TRUE(game::Glide::gliding(it.node()));
  run_frames(8);  // 0.27 s: still on the way
  EXPECT_NE(it.node().world_position(), it.startPosition);
  run_frames(2);
  EXPECT_EQ(it.node().world_position(), it.startPosition);
  EXPECT_FALSE(game::Glide::gliding(it.node()));
}

TEST_F(SortingPlay, AFullAreaLeavesTheItemWhereItWasDroppedCountedInThatArea) {
  // Three groups: four places per area.
  play(R"({"qus": "q", "hint": "h", "mode": 1, "parks": [4, 4, 1]})");
  std::vector<Item7*> items = group(1);
  for (Item7* it : group(2)) items.push_back(it);
  for (int i = 0; i < 4; ++i) drop(*items[size_t(i)], 1);
  ASSERT_EQ(m().park(1)->free_place(), nullptr);
  Item7& fifth = *items[4];
  const Vec2 at = area(1).world_rect().center();
  pick_and_move(fifth.node(), at);
  const size_t cues_before = cues().size();
  let_go();
  settle();
  EXPECT_EQ(fifth.nowPark, 1);
  EXPECT_EQ(fifth.node().parent(), m().parent.get());
  EXPECT_EQ(fifth.node().world_position(), at);
  EXPECT_EQ(cues().size(), cues_before) << "no sound for a full area";
}

// Every item placed: which placements win. Areas carry only numbers, so a
// group may go to any area, but each area must hold one group and each
// group lie in one area.
TEST_F(SortingPlay, TheCheckWinsExactlyWhenEveryAreaHoldsOneWholeGroup) {
  struct Case {
    const char* what;
    const char* json;
    std::vector<std::vector<int>> areas;  // [group - 1][item] -> area
    bool wins;
  };
  const Case cases[] = {
      {"two groups, each in its own area", test::kTwoByTwo, {{1, 1}, {2, 2}}, true},
      {"two groups, swapped", test::kTwoByTwo, {{2, 2}, {1, 1}}, true},
      {"two groups, mixed", test::kTwoByTwo, {{1, 2}, {2, 1}}, false},
      {"two groups, both in one area", test::kTwoByTwo, {{1, 1}, {1, 1}}, false},
      {"three groups, rotated", test::kThreeGroups, {{3, 3, 3}, {1, 1, 1}, {2, 2, 2}}, true},
      {"three groups, area 3 mixed while 1 and 2 are clean", test::kThreeGroups, {{1, 1, 3}, {2, 2, 2}, {3, 3, 3}},
       false},
      {"three groups, two groups sharing area 3", test::kThreeGroups, {{1, 1, 1}, {3, 3, 3}, {3, 2, 2}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(c.json);
    // Everything but the last item first: nothing is judged while one is out.
    std::vector<std::pair<Item7*, int>> moves;
    for (size_t g = 0; g < c.areas.size(); ++g)
      for (size_t b = 0; b < c.areas[g].size(); ++b) moves.emplace_back(group(int(g + 1))[b], c.areas[g][b]);
    for (size_t i = 0; i + 1 < moves.size(); ++i) drop(*moves[i].first, moves[i].second);
    EXPECT_FALSE(err_shown());
    EXPECT_FALSE(shown(base().won_panel));
    drop(*moves.back().first, moves.back().second);
    EXPECT_EQ(shown(base().won_panel), c.wins);
    EXPECT_EQ(err_shown(), !c.wins);
    EXPECT_EQ(last_cue(), c.wins ? "sounds/true_effect" : "sounds/false_effect");
    if (c.wins) base().won_panel->set_active(false);
  }
}

TEST_F(SortingPlay, TheErrorButtonSendsEveryUnlockedItemHomeAndAPressHidesIt) {
  play(test::kTwoByTwo);
  run("tap Game7/panel_help/btn_char\ntap Game7/panel_help/btn_char");  // the hint, then one item locked
  settle();
  Item7* locked = nullptr;
  for (const auto& r : m().items)
    if (r->locked()) locked = r.get();
  ASSERT_NE(locked, nullptr);
  for (const auto& r : m().items)
    if (!r->locked()) drop(*r, r->trueGroupID == 1 ? 2 : 1);
  ASSERT_TRUE(err_shown());
  run("tap Game7/btn_err");
  settle();
  EXPECT_FALSE(err_shown());
  for (const auto& r : m().items) {
    if (r.get() == locked) {
      EXPECT_EQ(r->nowPark, r->trueGroupID);
      continue;
    }
    EXPECT_EQ(r->nowPark, 0);
    EXPECT_EQ(r->node().world_position(), r->startPosition);
  }
  // Wrong again; this time picking an item up hides the button.
  for (const auto& r : m().items)
    if (!r->locked()) drop(*r, r->trueGroupID == 1 ? 2 : 1);
  ASSERT_TRUE(err_shown());
  pick_and_move(m().item(0)->locked() ? m().item(1)->node() : m().item(0)->node(), {0, -300});
  EXPECT_FALSE(err_shown());
  let_go();
}

TEST_F(SortingPlay, ALockedItemIgnoresPressesAndAWonBoardTakesNoMoreInput) {
  play(test::kTwoByTwo);
  m().help();
  m().help();
  Item7* locked = nullptr;
  for (const auto& r : m().items)
    if (r->locked()) locked = r.get();
  ASSERT_NE(locked, nullptr);
  settle();
  const Vec2 where = locked->node().world_position();
  drag_to(locked->node(), {0, -300});
  EXPECT_EQ(last_cue(), "sounds/old_effect");
  EXPECT_EQ(locked->node().world_position(), where);
  EXPECT_EQ(locked->nowPark, locked->trueGroupID);

  for (const auto& r : m().items)
    if (!r->locked()) drop(*r, r->trueGroupID);
  ASSERT_TRUE(shown(base().won_panel));
  EXPECT_EQ(store().get_int("step", 0), 4);
  base().won_panel->set_active(false);  // as if the panel were out of the way
  const int coins_before = coins();
  Item7& it = *m().item(0);
  const Vec2 at = it.node().world_position();
  drag_to(it.node(), {0, -300});
  settle();
  EXPECT_EQ(it.node().world_position(), at) << "a won board's items stay put";
  m().help();
  m().checkWon();
  EXPECT_FALSE(shown(base().won_panel)) << "nothing wins twice";
  EXPECT_EQ(store().get_int("step", 0), 4);
  EXPECT_EQ(coins(), coins_before);
}

TEST_F(SortingPlay, ALostPointerDropsTheHeldItemWhereItWasLastSeen) {
  play(test::kTwoByTwo);
  Item7& it = *group(2)[0];
  pick_and_move(it.node(), area(2).world_rect().center());
  engine.input().pointer_lost();  // the window lost focus mid-drag
  run_frames(1);
  EXPECT_EQ(it.nowPark, 2);
  EXPECT_FALSE(m().nowItem);
  engine.input().pointer_lost();  // nothing held: nothing happens
  run_frames(1);
  EXPECT_FALSE(engine.input().released());
}

TEST_F(SortingPlay, TheTutorialShowsOnTheBoardAndClosesOnTheFirstHold) {
  store().set_int("step", 7);
  run("scene Map");
  base().now_step = 7;
  base().checkLearn();
  ASSERT_TRUE(base().isLearnMood);
  game::Manger7::web_Item7 = *game::sorting::read_level(test::kTwoByTwo).value;
  run("scene Game7\nframes 1");
  run("expect active LearnManger/type7panel true");
  pick_and_move(m().item(0)->node(), {0, 0});
  run_frames(1);
  run("expect active LearnManger false");
  EXPECT_FALSE(base().isLearnMood);
  let_go();
}

}  // namespace
