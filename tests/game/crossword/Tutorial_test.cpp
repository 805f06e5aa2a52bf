// The crossword's tutorial tips as a new player meets them: a tip takes the
// taps that land on it (a help button under it must never spend coins), it
// stands clear of the squares and letters it talks about and points at the
// one to touch, and it draws under every dialog.
#include <gtest/gtest.h>

#include "CrosswordFixture.h"
#include "game/shell/LearnManger.h"
#include "support/Screen.h"

using namespace lumo;
using namespace lumo::test;

namespace {

class TutorialTest : public CrosswordFixture {
 protected:
  // Step 1 from a fresh start, as the launcher opens it: the overlay first.
  void start_tutorial() {
    store().set_int("step", 1);
    run("scene Map");
    base().now_step = 1;
    base().checkLearn();
    auto level = game::crossword::read_level(kCross);
    ASSERT_TRUE(level) << level.error;
    game::Manger1::w = *level.value;
    game::Manger1::myTexture.assign(game::Manger1::w.qus.size(), {});
    run("scene Game1\nframes 1");
  }
  game::LearnManger& overlay() { return *engine.find_one<game::LearnManger>(); }
  static bool overlaps(const WorldRect& a, const WorldRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
};

TEST_F(TutorialTest, ATapOnATipReachesNothingUnderItAndSpendsNoCoins) {
  start_tutorial();
  run("expect active LearnManger/type1panel1 true\ntap LearnManger/type1panel1");
  EXPECT_EQ(m().nowQus, -1) << "the first tip let a tap through";
  run("expect active LearnManger/type1panel1 true");

  tap_square(0);
  run("expect active LearnManger/type1panel2 true\nexpect active Game1/panel_help true");
  const int selected = m().nowSquareSelected;
  ASSERT_GE(selected, 0);
  // The second tip lies over the helps: tapping it buys nothing.
  run("tap LearnManger/type1panel2\nframes 1");
  EXPECT_EQ(store().get_int("coins", 100), 100);
  EXPECT_EQ(game::CoinsManger::instance->coins, 100);
  EXPECT_FALSE(sq(selected).isSquareSolve) << "no letter was revealed";
  EXPECT_EQ(m().nowSquareSelected, selected);
  run("expect active LearnManger/type1panel2 true\nexpect active CoinsManger/panel_buy_coins false");
}

TEST_F(TutorialTest, TipsStandClearOfWhatThePlayerTouchesAndPointAtIt) {
  start_tutorial();
  // First tip: it points at a square of the first word, and covers no square.
  Node* target = overlay().pointed();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target, &sq(0).node());
  const WorldRect tip1 = overlay().type1panel1->world_rect();
  for (int cell : {0, 1, 2, 3, 6}) EXPECT_FALSE(overlaps(tip1, sq(cell).node().world_rect())) << cell;
  run("expect active LearnManger/Pointer true");

  // Second tip: it points at the free letter the selected square needs, and
  // covers neither the board, nor the stand, nor the way out.
  tap_square(0);
  const game::Square1& selected = sq(m().nowSquareSelected);
  target = overlay().pointed();
  ASSERT_NE(target, nullptr);
  const game::Btn1* b = target->get<game::Btn1>();
  ASSERT_NE(b, nullptr) << "the second tip points at a letter";
  EXPECT_EQ(b->charNum, selected.char_num);
  EXPECT_FALSE(b->isBtnClicked);
  const WorldRect tip2 = overlay().type1panel2->world_rect();
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(overlaps(tip2, btn(k).node().world_rect())) << "letter " << k;
  for (int cell : {0, 1, 2, 3, 6}) EXPECT_FALSE(overlaps(tip2, sq(cell).node().world_rect())) << cell;
  EXPECT_FALSE(overlaps(tip2, m().node().find_child("btn_quit")->world_rect()));
  // The pointed letter can be pressed through the ring and hand.
  run("tap " + btn_path(b->id));
  EXPECT_TRUE(sq(0).isSetChar || sq(0).isSquareSolve);
}

TEST_F(TutorialTest, ATipDrawsUnderAnOpenDialog) {
  start_tutorial();
  // The tip's title is in the bright accent colour.
  Node& title = *overlay().type1panel1->find_child("Title");
  const Text& t = *title.get<Text>();
  const WorldRect r = title.world_rect();
  const Vec2 a = engine.world_to_screen(title.root(), {r.x, r.y + r.h});
  const Vec2 z = engine.world_to_screen(title.root(), {r.x + r.w, r.y});
  const Pixel accent{int(t.color.r * 255 + 0.5f), int(t.color.g * 255 + 0.5f), int(t.color.b * 255 + 0.5f)};
  auto bright_ink = [&](const Screen& s) {
    int n = 0;
    for (int y = int(a.y); y < int(z.y); ++y)
      for (int x = int(a.x); x < int(z.x); ++x) n += s.at(x, y).distance(accent) < 40;
    return n;
  };
  EXPECT_GT(bright_ink(Screen(engine)), 20) << "the tip shows";
  run("key back\nexpect active Manger_base/panel_Qut true");
  EXPECT_EQ(bright_ink(Screen(engine)), 0) << "the tip shows through the quit panel's shade";
}

}  // namespace
