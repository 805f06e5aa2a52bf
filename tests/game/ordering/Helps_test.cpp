// The two-stage help, locking, the saved hint, pictures and refused levels.
#include <gtest/gtest.h>

#include "game/steps/Step.h"
#include "game/steps/WebsManger.h"
#include "OrderingFixture.h"

using namespace lumo;
using game::Manger8;

namespace {

class OrderingHelps : public test::OrderingFixture {};

TEST_F(OrderingHelps, HelpsRevealTheHintThenFillTheSlotsFromTheTopSendingThePlayersItemsBack) {
  play(test::kThree);
  // The first help only uncovers the hint, taking the coins from 100 to 90; no item moves until
  // the second.
  run("tap Game8/panel_help/btn_char");
  EXPECT_EQ(coins(), 90);
  EXPECT_TRUE(shown(m().btn_hint));
  EXPECT_TRUE(runner.find("Game8/panel_hint")->active_self());
  EXPECT_EQ(last_cue(), "sounds/collect_hint");

  put(3, 1);  // the player's own guess in slot 1
  put(2, 2);  // and a right one
  // The second help locks item 1 in slot 1, which the player's item 3 was holding.
  run("tap Game8/panel_help/btn_char");
  EXPECT_EQ(coins(), 80);
  settle();
  EXPECT_TRUE(item(1).locked());
  EXPECT_EQ(item(1).node().parent(), &slot(1));
  EXPECT_EQ(item(1).node().rect.pos, (Vec2{0, 0}));
  // Item 2 goes home too, although slot 2 was its right place: a help clears every item that is
  // not locked. A nowOrder of 0 means the item is in no slot.
  for (int k : {2, 3}) {
    EXPECT_EQ(item(k).nowOrder, 0) << k;
    EXPECT_EQ(item(k).node().parent(), item(k).startParent.get()) << k;
    EXPECT_EQ(item(k).node().rect.pos, (Vec2{0, 0})) << k;
  }
  // No settle() follows these calls: the lock, the order and the win must hold at once, before any
  // movement has ended.
  m().help();
  EXPECT_TRUE(item(2).locked());
  EXPECT_EQ(item(2).nowOrder, 2);
  EXPECT_FALSE(shown(base().won_panel));
  m().help();
  EXPECT_TRUE(shown(base().won_panel)) << "the last help completes the column";
  const int before = coins();
  m().useCoins();  // every item locked: the price is paid, nothing changes
  EXPECT_EQ(coins(), before - 10);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(item(k).nowOrder, k);
}

TEST_F(OrderingHelps, TheRevealedHintIsKeptOnlyForTheFrontierStep) {
  play(test::kThree, 5, 5);
  m().help();
  EXPECT_EQ(store().get_int("hint", 0), 1);
  play(test::kThree, 5, 5);
  EXPECT_TRUE(shown(m().btn_hint));
  // The restored hint counts as the first stage, so this help already locks an item instead of
  // showing the hint again.
  m().help();
  EXPECT_TRUE(item(1).locked());

  // Without this, the hint key saved by the frontier run above would still be there and the last
  // check would fail.
  store().delete_all();
  play(test::kThree, 4, 5);
  m().help();
  EXPECT_TRUE(shown(m().btn_hint));
  EXPECT_FALSE(store().has("hint"));
}

TEST_F(OrderingHelps, PicturesShowAtTheirOwnSizeAndTheFirstBelongsInSlotOne) {
  // Mode 1 takes its items from pictures, so no texts are given; the final 19 picks the folder
  // web19.
  play(R"({"qus": "q", "hint": "h", "items": 3, "mode": 1})", 3, 3, 19);
  for (int k = 1; k <= 3; ++k) {
    const Texture& t = item(k).rawImage->texture;
    EXPECT_EQ(t.path, "type8/web19/img" + std::to_string(k));
    // An empty texture could have zero width and height and still match a zero-sized node below,
    // so it is ruled out first.
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(item(k).rawImage->node().world_rect().w, float(t.width));
    EXPECT_EQ(item(k).rawImage->node().world_rect().h, float(t.height));
    EXPECT_FALSE(item(k).arabicText->enabled());
  }
  for (int k = 1; k <= 3; ++k) put(k, k);
  EXPECT_TRUE(shown(base().won_panel));
}

TEST_F(OrderingHelps, LevelsThatCannotBePlayedAreRefusedNamingTheStep) {
  struct Case {
    const char* what;
    const char* json;
    int img_url;
    const char* error;
  };
  // The picture case asks for four items, a count the column can hold, so only the absent img4
  // stops it; img1 to img3 are the ones the test above plays with.
  const Case cases[] = {
      {"malformed JSON", R"({"items": 3,)", 0, "parse error"},
      {"a count of the wrong kind", R"({"items": "3"})", 0, "'items' must be an integer"},
      {"no items", R"({"items": 0, "texts": []})", 0, "'items' is 0"},
      {"a negative count", R"({"items": -2, "texts": []})", 0, "'items' is -2"},
      {"one item is no order", R"({"items": 1, "texts": ["أ"]})", 0, "'items' is 1"},
      {"more than the column holds", R"({"items": 8, "mode": 1})", 0, "'items' is 8; the column holds 7"},
      {"too few texts", R"({"items": 3, "texts": ["أ", "ب"]})", 0, "3 items but 'texts' has 2 texts"},
      {"a missing picture", R"({"items": 4, "mode": 1})", 19, "the picture type8/web19/img4 is missing"},
  };
  run("scene Map");
  // The step number is set apart from the level itself, so that the refusals have a step to name.
  base().now_step = 24;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Manger8::web_Item = game::web_item8{};
    expect_refused(&game::ordering::load_step, 8, "ordering", c.img_url, c.json, c.error);
    EXPECT_EQ(Manger8::web_Item.items, 0) << "the record is left as it was";
  }
  // From the map, a refused level keeps the player there.
  store().set_int("step", 19);
  run("scene Main\ntap Main/Menu/Play\nframes 1\nexpect scene Map");
  // Index 18 is step 19, as the list counts from 0; the reference lets the edit below change the
  // level the map launches.
  game::Step& step19 = engine.find_one<game::WebsManger>()->Steps_parent().at(18);
  step19.json = R"({"items": 3, "texts": ["أ"]})";
  run("tap Map/Scroll/parent_btns/btn19\nwait 3\nframes 2\nexpect scene Map");
  EXPECT_TRUE(Log::get().contains("step 19: ordering level refused: the level has 3 items but 'texts' has 1 texts"));
}

}  // namespace
