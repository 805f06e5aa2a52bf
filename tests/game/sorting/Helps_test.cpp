// The two-stage help (the hint, then one item locked in its true area), its
// price and its video, and the frontier step's revealed hint in the store.
#include <gtest/gtest.h>

#include "engine/services/SimulatedAds.h"
#include "game/puzzles/drag/Glide.h"
#include "SortingFixture.h"

using namespace lumo;
using game::Item7;

namespace {

class SortingHelps : public test::SortingFixture {
 protected:
  bool hint_button() { return shown(m().btn_hint); }
  bool hint_card() { return runner.find("Game7/panel_hint")->active_self(); }
  int locked_count() {
    int n = 0;
    for (const auto& r : m().items) n += r->locked();
    return n;
  }
};

TEST_F(SortingHelps, TheFirstHelpRevealsTheHintAndEachLaterOneLocksTheNextItemInItsTrueArea) {
  play(test::kTwoByTwo);
  EXPECT_FALSE(hint_button());
  run("tap Game7/panel_help/btn_char");
  EXPECT_EQ(coins(), 90);
  EXPECT_TRUE(hint_button());
  EXPECT_TRUE(hint_card()) << "the hint comes into view at once";
  EXPECT_EQ(m().text_hint->text, "الجزر من الخضراوات");
  EXPECT_EQ(locked_count(), 0);
  run("tap Game7/btn_hint");  // the hint button shows and hides the hint
  EXPECT_FALSE(hint_card());

  // The player's placements, right or wrong, all go home before an item is locked.
  Item7& placed = *m().item(1);
  drop(placed, placed.trueGroupID);
  drop(*m().item(2), m().item(2)->trueGroupID == 1 ? 2 : 1);
  run("tap Game7/panel_help/btn_char");
  EXPECT_EQ(coins(), 80);
  EXPECT_EQ(last_cue(), "sounds/collect_help");
  Item7& first = *m().item(0);  // help follows the tray's shuffled order
  EXPECT_TRUE(first.locked());
  EXPECT_EQ(first.nowPark, first.trueGroupID);
  EXPECT_EQ(placed.nowPark, 0);
  EXPECT_EQ(m().item(2)->nowPark, 0);
  settle();
  EXPECT_EQ(placed.node().world_position(), placed.startPosition);
  EXPECT_EQ(first.node().parent()->parent()->parent(), &area(first.trueGroupID));
  EXPECT_EQ(first.node().world_position(), first.node().parent()->world_position());

  // Each further help locks the next unlocked item; the last one wins the step.
  for (size_t i = 1; i < m().items.size(); ++i) {
    SCOPED_TRACE(i);
    m().help();
    EXPECT_TRUE(m().item(i)->locked());
    EXPECT_EQ(locked_count(), int(i + 1));
  }
  EXPECT_TRUE(shown(base().won_panel));
}

TEST_F(SortingHelps, AHelpsPlacingGlideReplacesTheHomewardOneAndEndsOnThePlace) {
  play(test::kTwoByTwo);
  m().help();
  Item7& first = *m().item(0);
  // Dropped in the wrong area a moment ago, still gliding to its place there.
  drag_onto(first.node(), area(first.trueGroupID == 1 ? 2 : 1));
  ASSERT_TRUE(game::Glide::gliding(first.node()));
  m().help();  // home first, then into its true area, in the same frame
  settle();
  EXPECT_TRUE(first.locked());
  Node* place = first.node().parent();
  EXPECT_EQ(place->parent()->parent(), &area(first.trueGroupID));
  EXPECT_EQ(first.node().world_position(), place->world_position());
}

TEST_F(SortingHelps, WithEveryItemLockedAHelpChangesNothingButItsPriceIsPaid) {
  play(R"({"qus": "q", "hint": "h", "mode": 0, "parks": [1, 1], "texts1": ["أ"], "texts2": ["ب"]})");
  m().help();
  m().help();
  m().help();  // the last item locked: the board is won by help alone
  ASSERT_EQ(locked_count(), 2);
  ASSERT_TRUE(shown(base().won_panel));
  std::vector<Vec2> where;
  for (const auto& r : m().items) where.push_back(r->node().world_position());
  const size_t cues_before = cues().size();
  m().useCoins();
  EXPECT_EQ(coins(), 90) << "the wallet takes the price before it runs the help";
  EXPECT_EQ(locked_count(), 2);
  for (size_t i = 0; i < where.size(); ++i) EXPECT_EQ(m().item(i)->node().world_position(), where[i]);
  EXPECT_EQ(cues().size(), cues_before) << "no help cue: nothing was done";
}

TEST_F(SortingHelps, TheVideoRoadGivesTheSameHelpForFree) {
  auto* net = dynamic_cast<SimulatedAds*>(&engine.ads());
  ASSERT_NE(net, nullptr);
  net->fill_rate = 1;
  net->load_seconds = 0.2;
  net->show_seconds = 0.5;
  play(test::kTwoByTwo);
  run("wait 61");  // the advertising controller's check loads a video
  run("tap Game7/panel_help/btn_video\nwait 1");
  EXPECT_TRUE(hint_button());
  EXPECT_EQ(coins(), 100);
}

TEST_F(SortingHelps, TheRevealedHintIsKeptOnlyForTheFrontierStep) {
  play(test::kTwoByTwo, 3, 3);
  m().help();
  EXPECT_EQ(store().get_int("hint", 0), 1);
  play(test::kTwoByTwo, 3, 3);
  EXPECT_TRUE(hint_button()) << "back on the frontier step, the hint button is there";
  EXPECT_FALSE(hint_card()) << "shown, not clicked";
  m().help();
  EXPECT_EQ(locked_count(), 1) << "so the next help places an item";
  EXPECT_EQ(m().item(1)->nowPark, 0) << "placements are never restored: each entry starts afresh";

  store().delete_all();
  play(test::kTwoByTwo, 2, 3);  // an earlier step, replayed
  m().help();
  EXPECT_TRUE(hint_button());
  EXPECT_FALSE(store().has("hint"));
  store().set_int("hint", 1);
  play(test::kTwoByTwo, 2, 3);
  EXPECT_FALSE(hint_button()) << "another step's hint means nothing here";
}

}  // namespace
