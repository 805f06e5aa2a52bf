// The stand's letter layouts, the letter and clue helps, and how the clue
// and picture show.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/services/SimulatedAds.h"
#include "engine/store/Store.h"
#include "CrosswordFixture.h"

using namespace lumo;
using game::Chars;
using game::Manger1;

namespace {

// Adds pictures made in memory and a snapshot of the stand to the crossword fixture.
class HelpsTest : public test::CrosswordFixture {
 protected:
  // Makes a blank picture of a given size without reading a file; the tests look only at its
  // dimensions. The surface is handed over with `cairo_surface_destroy` as its deleter, so it is
  // freed with its last owner.
  static Texture picture(int w, int h) {
    Texture t;
    t.path = "test/picture";
    t.width = w;
    t.height = h;
    t.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
    return t;
  }
  // Returns the letters by value, so a layout can be kept and compared after another question has
  // refilled the buttons.
  std::array<int, 10> stand_letters() {
    std::array<int, 10> out{};
    for (int k = 0; k < 10; ++k) out[size_t(k)] = btn(k).charNum;
    return out;
  }
};

// Questions of every shape the stand must hold: repeated letters, all ten
// slots taken by the answer, the one letter fillers never use (ؤ, 35), and
// a short one that leaves eight slots to fillers.
const char* kStandLevel = R"({"chars": [26, 0, 26, 23, 32, 35, 0, 34, 10, 0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 12],
  "qus": [{"ans": [0, 1, 2], "hint": "a"},
          {"ans": [3, 4, 5, 6, 7, 8, 9], "hint": "b"},
          {"ans": [10, 11, 12, 13, 14, 15, 16, 17, 18, 19], "hint": "c"},
          {"ans": [4, 5], "hint": "d"}],
  "hh": 5, "vv": 4})";

// `ans` holds cell numbers, and `chars` turns them into letter ids. Question 0 is cells 0, 1, 2,
// letters 26, 0, 26: its stand needs 26 twice, 0 once and seven fillers.
TEST_F(HelpsTest, EachQuestionsStandHoldsItsLettersAndDistinctFillersDrawnOncePerSceneStart) {
  // Enough scene starts that a filler drawn from the whole alphabet would
  // show ؤ at least once.
  std::vector<std::array<int, 10>> first_layouts;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    play(kStandLevel);
    ASSERT_EQ(m().StandBtnsNum.size(), 4u);
    for (size_t q = 0; q < 4; ++q) {
      SCOPED_TRACE(q);
      const auto& slots = m().StandBtnsNum[q];
      std::map<int, int> wanted;
      for (int cell : Manger1::w.qus[q].ans) ++wanted[Manger1::w.chars[size_t(cell)]];
      std::map<int, int> have;
      for (int id : slots) {
        ASSERT_GE(id, 0);
        ASSERT_LT(id, Chars::count);
        ++have[id];
      }
      int fillers = 0;
      for (auto [id, n] : have) {
        // `count` is asked first because `wanted[id]` on a missing letter would insert it.
        const int answer_n = wanted.count(id) ? wanted[id] : 0;
        EXPECT_GE(n, answer_n) << "letter " << id << " of the answer is missing";
        // A letter of the answer may stand exactly as often as the answer needs it, so no filler
        // repeats one; any other letter may stand once.
        EXPECT_LE(n, std::max(answer_n, 1)) << "letter " << id << " stands twice as a filler";
        if (answer_n == 0) {
          ++fillers;
          EXPECT_NE(id, test::kWawHamza) << "ؤ is never a filler";
        }
      }
      // `fillers` counts different letters, while the answer's size counts repeats too, so the sum
      // comes out only if every filler slot has a letter of its own.
      EXPECT_EQ(fillers, 10 - int(Manger1::w.qus[q].ans.size()));
    }
    // Choosing a question again shows the same letters in the same slots.
    tap_square(0);
    const auto layout0 = stand_letters();
    EXPECT_EQ(layout0, m().StandBtnsNum[0]);
    // Cell 3 belongs to question 1 alone; cells 4 and 5 would be ambiguous, as question 3 uses
    // them too.
    tap_square(3);
    EXPECT_EQ(stand_letters(), m().StandBtnsNum[1]);
    tap_square(0);
    EXPECT_EQ(stand_letters(), layout0);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(btn(k).text->text, Chars::arr[size_t(btn(k).charNum)]);
    // Later rounds are compared with the first one, all four layouts together, so a single
    // differing slot is enough.
    if (round == 0)
      first_layouts.assign(m().StandBtnsNum.begin(), m().StandBtnsNum.end());
    else
      EXPECT_NE(first_layouts, m().StandBtnsNum) << "entering the scene again draws new layouts";
  }
}

// The word needs ب twice, so the stand has two such buttons. Both are looked up before anything is
// typed, by their order and not by whether they are free.
TEST_F(HelpsTest, ARevealedLetterTakesTheFirstButtonWithItEvenIfThatOneIsInUse) {
  play(test::kCross);
  tap_square(3);
  const int first = slot_of(test::kBeh, 0), second = slot_of(test::kBeh, 1);
  tap_btn(first);                   // ب into square 0 with the first ب button
  tap_btn(slot_of(test::kAlef));    // ا into square 3
  ASSERT_EQ(m().nowSquareSelected, 6);

  run("tap Game1/panel_help/btn_char");  // 10 coins: the letter
  EXPECT_EQ(game::CoinsManger::instance->coins, 90);
  EXPECT_EQ(store().get_int("coins", 0), 90);
  // The help's cue is last but one, because the same tap also gets the finished word judged and
  // one more cue follows.
  EXPECT_EQ(cues()[cues().size() - 2], "sounds/collect_help");
  EXPECT_EQ(text_of(6), Chars::arr[test::kBeh]);
  // The link moves from square 0 to square 6, though the second ب button was free.
  EXPECT_EQ(btn(first).link_square, 6) << "the first ب button now belongs to the revealed square";
  EXPECT_FALSE(btn(second).isBtnClicked);
  // The revealed letter completed the word, so it is judged at once.
  for (int cell : {0, 3, 6}) EXPECT_TRUE(sq(cell).isSquareSolve) << cell;
}

// With a fill rate of 0 there is no advert to show, so the tap has to open the panel and leave the
// square unsolved. The second half repeats the tap with adverts available.
TEST_F(HelpsTest, TheVideoRevealsALetterAndWithoutOneTheNoVideoPanelShows) {
  auto* net = dynamic_cast<SimulatedAds*>(&engine.ads());
  ASSERT_NE(net, nullptr);
  net->fill_rate = 0;
  play(test::kCross);
  tap_square(3);
  run("tap Game1/panel_help/btn_video");
  EXPECT_TRUE(shown(base().panel_no_video));
  EXPECT_FALSE(sq(0).isSquareSolve);
  base().panel_no_video->set_active(false);

  net->fill_rate = 1;
  // Loading and showing take 0.7 s together, so even both fit in the 1 s wait after the tap.
  net->load_seconds = 0.2;
  net->show_seconds = 0.5;
  play(test::kCross);  // a new scene, and the controller's 60 s check reloads the adverts
  run("wait 61");
  tap_square(3);
  run("tap Game1/panel_help/btn_video\nwait 1");
  // Square 3 was tapped, but choosing a word selects its first empty square, here 0. The coins
  // stay at 100: the video is paid for by watching.
  EXPECT_TRUE(sq(0).isSquareSolve) << "the reward reveals the selected square";
  EXPECT_EQ(text_of(0), Chars::arr[test::kBeh]);
  EXPECT_EQ(game::CoinsManger::instance->coins, 100);
}

TEST_F(HelpsTest, HelpsWithoutASelectedSquareSpendNothingAndTooFewCoinsOpenTheShop) {
  play(test::kCross);
  run("tap Game1/board");  // no question yet: the help panel is not even shown
  // Called directly, for the letter's price and then the clue's, since there is no button to tap
  // while the panel is hidden.
  m().useCoins(10);
  m().useCoins(20);
  EXPECT_EQ(game::CoinsManger::instance->coins, 100);

  // One coin short of the letter's price: the shop opens, and neither the coins nor the square may
  // change.
  game::CoinsManger::instance->coins = 9;
  tap_square(3);
  run("tap Game1/panel_help/btn_char");
  EXPECT_TRUE(shown(game::CoinsManger::instance->panel_buy_coins));
  EXPECT_EQ(game::CoinsManger::instance->coins, 9);
  EXPECT_FALSE(sq(0).isSquareSolve);
}

// Pictures decide whether the clue is for sale, except on steps 1 and 2, where it is free. The
// last case keeps its height of 120 although 500 is narrowed to 400; scaling in proportion would
// give 96.
TEST_F(HelpsTest, HowTheClueShows) {
  struct Case {
    const char* what;
    int step;
    int picture_width;  // 0: no picture
    bool shows_clue, buy_button;
    Vec2 text_pos;
    float shown_width;
  };
  const Case cases[] = {
      {"a picture hides the clue behind its buy button", 3, 220, false, true, {0, 0}, 220},
      {"step 1 shows every clue free", 1, 220, true, false, {0, 0}, 220},
      {"step 2 shows every clue free", 2, 220, true, false, {0, 0}, 220},
      {"a question without a picture shows its clue, lower", 3, 0, true, false, {0, -90}, 0},
      {"a wide picture is shown 400 wide at its own height", 3, 500, false, true, {0, 0}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Texture> pictures;
    // One picture for each of the level's two questions. Left empty, the list is filled by `play`
    // with blank textures, which count as no picture.
    if (c.picture_width) pictures = {picture(c.picture_width, 120), picture(c.picture_width, 120)};
    play(test::kCross, c.step, c.step, pictures);
    tap_square(3);
    EXPECT_EQ(m().txt_hint->text, c.shows_clue ? "تدخل منه إلى البيت" : "");
    EXPECT_EQ(shown(m().btn_hint), c.buy_button);
    EXPECT_EQ(m().txt_hint->node().rect.pos, c.text_pos);
    EXPECT_EQ(m().top_img->enabled(), c.picture_width > 0);
    if (c.picture_width) {
      EXPECT_EQ(m().top_img->node().rect.size.x, c.shown_width);
      EXPECT_EQ(m().top_img->node().rect.size.y, 120);
    }
  }
}

TEST_F(HelpsTest, ABoughtClueStaysOpenWhenTheQuestionIsChosenAgain) {
  // Step 3 with pictures is needed here, or the clue would be open from the start and there would
  // be nothing to buy.
  play(test::kCross, 3, 3, {picture(220, 150), picture(220, 150)});
  tap_square(3);
  ASSERT_TRUE(shown(m().btn_hint));
  run("tap Game1/panel_hint/btn_hint");  // the clue's price, 20: not a letter
  EXPECT_EQ(game::CoinsManger::instance->coins, 80);
  EXPECT_EQ(last_cue(), "sounds/collect_hint");
  EXPECT_EQ(m().txt_hint->text, "تدخل منه إلى البيت");
  EXPECT_FALSE(shown(m().btn_hint));
  EXPECT_FALSE(sq(0).isSquareSolve) << "the clue reveals no letter";
  // The purchase is kept on the question in the level data, not on the panel, so it outlasts a
  // change of question.
  EXPECT_TRUE(Manger1::w.qus[0].isHintOpen);

  // Cell 1 is only in the second word; cell 0 is where the two cross and would not say which one
  // is meant.
  tap_square(1);
  EXPECT_TRUE(shown(m().btn_hint)) << "the other question's clue is still to buy";
  tap_square(3);
  EXPECT_FALSE(shown(m().btn_hint));
  EXPECT_EQ(m().txt_hint->text, "تدخل منه إلى البيت");
}

}  // namespace
