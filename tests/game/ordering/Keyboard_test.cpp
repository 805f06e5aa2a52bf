// The ordering step played by keys alone: the arrows move a cursor over the
// items (in the order they show, which tells nothing of the answer), Space
// picks one up, a slot's number or the arrows then Space put it there, and
// Escape puts a held item back before it means back.
#include <gtest/gtest.h>

#include "OrderingFixture.h"

using namespace lumo;
using namespace lumo::test;

namespace {

class OrderingKeys : public OrderingFixture {
 protected:
  // Moves the cursor onto the item of true position `order`, by arrows alone.
  void cursor_to(int order) {
    for (size_t tries = 0; tries <= m().items.size(); ++tries) {
      if (m().key_cursor() == &item(order).node()) return;
      run("key down");
    }
    FAIL() << "the arrows never reach item " << order;
  }
};

TEST_F(OrderingKeys, AStepIsWonByKeysAloneBothByNumberAndByArrows) {
  play(kThree);
  cursor_to(1);
  run("key space\ntype 1");  // by number
  settle();
  cursor_to(3);
  run("key space\ntype ٣");  // an Arabic-Indic digit, as an Arabic layout types it
  settle();
  EXPECT_EQ(item(1).nowOrder, 1);
  EXPECT_EQ(item(3).nowOrder, 3);
  EXPECT_FALSE(shown(base().won_panel));
  // By arrows: carried over the slots in turn, dropped with Space on slot 2.
  cursor_to(2);
  run("key space\nkey down\nkey down\nkey space");
  settle();
  EXPECT_EQ(item(2).nowOrder, 2);
  EXPECT_TRUE(shown(base().won_panel)) << "the column in its true order wins";
}

TEST_F(OrderingKeys, EscapePutsAHeldItemBackAndOnlyThenMeansBack) {
  play(kThree);
  cursor_to(2);
  const Vec2 home = item(2).node().world_position();
  run("key space");
  ASSERT_EQ(m().nowItem.get(), &item(2).node());
  run("key back");
  settle();
  EXPECT_EQ(m().nowItem.get(), nullptr);
  EXPECT_EQ(item(2).nowOrder, 0);
  EXPECT_NEAR(item(2).node().world_position().x, home.x, 0.5f);
  EXPECT_NEAR(item(2).node().world_position().y, home.y, 0.5f);
  EXPECT_FALSE(shown(base().panel_Qut)) << "the key that put the item back also opened the quit panel";
  run("key back");
  EXPECT_TRUE(shown(base().panel_Qut));
  // Under the quit panel the board hears nothing.
  run("key space\ntype 1");
  EXPECT_EQ(m().nowItem.get(), nullptr);
}

}  // namespace
