// Dragging items into the slots (one each, a full one passes the drop on),
// the positional check, the error button, and a won column that takes no
// more input.
#include <gtest/gtest.h>

#include <set>

#include "OrderingFixture.h"

using namespace lumo;
using game::Item8;

namespace {

class OrderingPlay : public test::OrderingFixture {};

TEST_F(OrderingPlay, TheColumnHasOneSlotPerItemAndEachItemWaitsInItsOwnHolder) {
  struct Case {
    int n;
    float height;
  };
  for (const Case c : {Case{4, 150}, Case{7, 85}}) {
    SCOPED_TRACE(c.n);
    std::string texts;
    for (int i = 0; i < c.n; ++i) texts += std::string(i ? ", " : "") + "\"t" + std::to_string(i) + "\"";
    play(R"({"qus": "q", "hint": "h", "items": )" + std::to_string(c.n) + R"(, "texts": [)" + texts + "]}");
    ASSERT_EQ(m().parks.size(), size_t(c.n));
    std::set<const Node*> holders;
    for (int k = 1; k <= c.n; ++k) {
      EXPECT_EQ(m().parks[size_t(k - 1)]->size, (Vec2{190, c.height}));
      EXPECT_EQ(m().slot(k)->text_num_park->text, std::to_string(k));
      EXPECT_EQ(item(k).arabicText->text, "t" + std::to_string(k - 1));
      EXPECT_EQ(item(k).trueOrder, k);
      EXPECT_EQ(item(k).nowOrder, 0);
      EXPECT_EQ(item(k).node().parent(), item(k).startParent.get());
      EXPECT_EQ(item(k).node().parent()->parent(), m().panel_items.get());
      holders.insert(item(k).node().parent());
    }
    EXPECT_EQ(holders.size(), size_t(c.n));
  }
}

TEST_F(OrderingPlay, AFullSlotPassesTheDropOnAndOnlyFullOnesSendTheItemBack) {
  play(test::kThree);
  put(1, 1);
  // Over the line between slots 1 and 2: slot 1 is full, so slot 2 takes it.
  const WorldRect one = slot(1).world_rect();
  drag_to(item(2).node(), {one.center().x, one.y});
  EXPECT_EQ(item(2).nowOrder, 2);
  EXPECT_EQ(last_cue(), "sounds/click_square");
  settle();
  EXPECT_EQ(item(2).node().parent(), &slot(2));
  EXPECT_EQ(item(2).node().rect.pos, (Vec2{0, 0})) << "centred in the slot";

  // Over slot 1 alone, which is full: back to its holder.
  drag_onto(item(3).node(), slot(1));
  EXPECT_EQ(last_cue(), "sounds/old_effect");
  EXPECT_EQ(item(3).nowOrder, 0);
  settle();
  EXPECT_EQ(item(3).node().parent(), item(3).startParent.get());
  EXPECT_EQ(item(3).node().rect.pos, (Vec2{0, 0}));

  // Picking an item out of its slot frees the slot at once; the same slot takes it back.
  pick_and_move(item(2).node(), slot(2).world_rect().center());
  EXPECT_EQ(item(2).nowOrder, 0);
  EXPECT_TRUE(m().slot(2)->free());
  let_go();
  EXPECT_EQ(item(2).nowOrder, 2);
  EXPECT_EQ(m().slot(2)->occupant.get(), &item(2).node());
}

TEST_F(OrderingPlay, TheColumnIsJudgedOnceFullAndWinsOnlyInTheTrueOrder) {
  struct Case {
    const char* what;
    std::vector<int> slots;  // slot of the item of true position 1, 2, 3
    bool wins;
  };
  const Case cases[] = {
      {"the true order", {1, 2, 3}, true},
      {"two swapped", {2, 1, 3}, false},
      {"reversed", {3, 2, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(test::kThree);
    put(1, c.slots[0]);
    put(2, c.slots[1]);
    EXPECT_FALSE(err_shown()) << "nothing is judged while a slot is empty";
    put(3, c.slots[2]);
    EXPECT_EQ(shown(base().won_panel), c.wins);
    EXPECT_EQ(err_shown(), !c.wins);
    EXPECT_EQ(last_cue(), c.wins ? "sounds/true_effect" : "sounds/false_effect");
    if (c.wins) base().won_panel->set_active(false);
  }
}

TEST_F(OrderingPlay, TheErrorButtonSendsUnlockedItemsBackAndLockedOnesStay) {
  play(test::kThree);
  m().help();
  m().help();  // the item of position 1, locked in slot 1
  settle();
  ASSERT_TRUE(item(1).locked());
  put(2, 3);
  put(3, 2);
  ASSERT_TRUE(err_shown());
  run("tap Game8/btn_err");
  settle();
  EXPECT_FALSE(err_shown());
  EXPECT_EQ(item(1).nowOrder, 1);
  EXPECT_EQ(item(1).node().parent(), &slot(1));
  for (int k : {2, 3}) {
    EXPECT_EQ(item(k).nowOrder, 0);
    EXPECT_EQ(item(k).node().parent(), item(k).startParent.get());
    EXPECT_TRUE(m().slot(k)->free());
  }
  // A locked item ignores presses.
  drag_onto(item(1).node(), slot(3));
  EXPECT_EQ(last_cue(), "sounds/old_effect");
  EXPECT_EQ(item(1).nowOrder, 1);
}

TEST_F(OrderingPlay, AWonColumnTakesNoMoreInput) {
  play(test::kThree);
  for (int k = 1; k <= 3; ++k) put(k, k);
  ASSERT_TRUE(shown(base().won_panel));
  base().won_panel->set_active(false);
  drag_onto(item(3).node(), slot(1));
  settle();
  EXPECT_EQ(item(3).nowOrder, 3);
  EXPECT_EQ(item(3).node().parent(), &slot(3));
  m().btn_err_rest();
  m().help();
  EXPECT_EQ(item(3).nowOrder, 3);
  EXPECT_FALSE(shown(m().btn_hint));
  EXPECT_FALSE(shown(base().won_panel)) << "nothing wins twice";
}

}  // namespace
