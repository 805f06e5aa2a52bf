// Playing the scattered letters through their scene: launch, the drag and
// its reach, judging on release, the word panels, the colours, the win.
#include <gtest/gtest.h>

#include "ScatteredFixture.h"
#include "engine/store/Store.h"
#include "game/shell/LearnManger.h"

using namespace lumo;
using game::Chars;
using game::Manger2;

namespace {

class PlayTest : public test::ScatteredFixture {};

TEST_F(PlayTest, TheTutorialStepFromTheMapToTheWinPanelAndBack) {
  run("scene Main\ntap Main/Menu/Play\nframes 1\nexpect scene Map");
  store().set_int("step", 5);
  run("scene Map");
  game::Step& step5 = engine.find_one<game::WebsManger>()->Steps_parent().at(4);
  step5.type = 2;
  step5.json = test::kThree;
  step5.img_url = 999;  // no picture
  run("tap Map/Scroll/parent_btns/btn5\nwait 3\nframes 2\nexpect scene Game2");
  EXPECT_EQ(base().now_step, 5);
  ASSERT_TRUE(m().ready());

  // Step 5 teaches the drag: the tip shows once the board is ready and goes at the first press.
  game::LearnManger* overlay = engine.find_one<game::LearnManger>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->type2panel->active_self());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(word(i).shown()) << "every panel starts empty";
  EXPECT_EQ(btn(0).text->text, Chars::arr[16]);

  drag({0, 1, 2});
  EXPECT_EQ(engine.find_one<game::LearnManger>(), nullptr);
  EXPECT_FALSE(base().isLearnMood);
  EXPECT_TRUE(word(0).shown());
  EXPECT_EQ(word(0).text->text, "قلم");
  for (int cell : {0, 1, 2}) {
    EXPECT_TRUE(btn(cell).isBtnSolved);
    EXPECT_EQ(bg(cell), rotation(0));
    EXPECT_EQ(ink(cell), Color::white());
  }
  EXPECT_EQ(last_cue(), "sounds/true_effect");
  EXPECT_EQ(store().get_int("panel_Words0", 0), 1) << "saved as soon as the word is found";

  drag({3, 7, 8});
  drag({5, 4, 6});
  EXPECT_TRUE(base().won_panel->active_self());
  EXPECT_EQ(store().get_int("step", 0), 6);
  EXPECT_FALSE(store().has("panel_Words0")) << "the solved step's words are wiped";
  EXPECT_EQ(coins(), 100);

  run("tap Manger_base/won_panel/Card/Next\nframes 2\nexpect scene Map");
}

TEST_F(PlayTest, TheReachIsMeasuredFromTheLaidOutBoard) {
  // 64 units apart on a small board, 50 on the largest: 1.5 spacings either way.
  struct Case {
    std::string json;
    float reach;
  };
  std::string full = R"({"hh": 6, "vv": 7, "chars": [)";
  for (int i = 0; i < 42; ++i) full += std::string(i ? "," : "") + "0";
  full += R"(], "qus": [{"ans": [)";
  // One snake through every cell: rows alternate direction.
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 7; ++k) full += std::string(r || k ? "," : "") + std::to_string(r * 7 + (r % 2 ? 6 - k : k));
  full += "]}]}";
  const Case cases[] = {{test::kThree, 96}, {full, 75}};
  for (const Case& c : cases) {
    play(c.json);
    EXPECT_FLOAT_EQ(m().MaxDistance, c.reach);
    const Vec2 d = btn(0).node().world_rect().center() - btn(game::Manger2::web.vv).node().world_rect().center();
    EXPECT_FLOAT_EQ(std::hypot(d.x, d.y), c.reach / 1.5f) << "rows lie as far apart as columns";
  }
}

TEST_F(PlayTest, ADragTakesNeighboursOnlyAndGoesOnFromTheLastOneTaken) {
  play(test::kThree);
  run("press " + btn_path(3));
  EXPECT_EQ(m().selected_btns, std::vector<int>{3});
  EXPECT_EQ(bg(3), base().select2);
  EXPECT_TRUE(btn(3).isBtnClicked);
  EXPECT_EQ(last_cue(), "sounds/click_btn");
  const size_t cues_before = cues().size();

  // Round the board's right edge and over its top, into the far corner of
  // the top row: two columns away, so refused with the reach in the log and
  // no cue.
  const float p = screen_of(3).x - screen_of(4).x;  // one column, in pixels
  const Vec2 right = screen_of(3) + Vec2{p, 0};
  const Vec2 above_right = right + Vec2{0, -2 * p};
  const Vec2 above_far = Vec2{screen_of(2).x, above_right.y};
  slide({right, above_right, above_far, screen_of(2)});
  EXPECT_TRUE(Log::get().contains("max : 96"));
  EXPECT_EQ(m().selected_btns, std::vector<int>{3});
  EXPECT_FALSE(btn(2).isBtnClicked);
  EXPECT_EQ(cues().size(), cues_before);

  // Out over the top again, round the right and under the board, up into the
  // corner neighbour of the last cell taken; back over a taken cell and on.
  const Vec2 below_right = right + Vec2{0, 2 * p};
  const Vec2 below_7 = Vec2{screen_of(7).x, below_right.y};
  slide({above_far, above_right, right, below_right, below_7, screen_of(7), screen_of(3), screen_of(7), screen_of(8)});
  EXPECT_EQ(m().selected_btns, (std::vector<int>{3, 7, 8}));
  run("release");
  EXPECT_TRUE(word(1).shown());
  EXPECT_TRUE(m().selected_btns.empty());

  // A found word's letters are never taken again.
  Log::get().clear();
  run("press " + btn_path(8) + "\nmove " + btn_path(5));
  EXPECT_EQ(m().selected_btns, std::vector<int>{5}) << "the drag may start on a solved cell and go on from a free one";
  run("release");
}

TEST_F(PlayTest, AQuickDragTakesEveryLetterItCrosses) {
  // Across a whole row between two frames, as a quick finger does.
  play(test::kRows);
  run("press " + btn_path(4));
  slide({screen_of(7)});
  EXPECT_EQ(m().selected_btns, (std::vector<int>{4, 5, 6, 7}));
  run("release");
  EXPECT_TRUE(word(1).shown());
}

TEST_F(PlayTest, ADragThatLosesThePointerIsJudgedAsIfReleased) {
  // The window lost focus, or the pointer left it, in the middle of a word and at its end.
  play(test::kThree);
  drag({3, 7}, false);
  engine.input().pointer_lost();
  run("frames 1");
  EXPECT_TRUE(m().selected_btns.empty());
  EXPECT_EQ(last_cue(), "sounds/false_effect");
  EXPECT_EQ(bg(3), Color::white());
  drag({3, 7, 8}, false);
  engine.input().pointer_lost();
  run("frames 1");
  EXPECT_TRUE(word(1).shown());
}

TEST_F(PlayTest, WhatAReleaseMakesOfTheSelection) {
  struct Case {
    const char* what;
    const char* level;
    std::vector<int> press;  // pressed, then dragged over in order
    const char* cue;         // the last cue after the release; "" for none after the press
    int found;               // the word it finds, or -1
  };
  const Case cases[] = {
      {"the word in its order", test::kThree, {0, 1, 2}, "sounds/true_effect", 0},
      {"the same cells the other way round", test::kThree, {2, 1, 0}, "sounds/false_effect", -1},
      {"a single tap", test::kThree, {4}, "sounds/false_effect", -1},
      {"a single tap on a one-letter word", test::kSpaced, {2}, "sounds/true_effect", 1},
      {"a blank cell", test::kSpaced, {3}, "", -1},
      {"the letters across the space marker", test::kSpaced, {0, 1, 4, 5}, "sounds/true_effect", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(c.level, 2, 3);  // an earlier step: no word found here is saved for the next case
    drag(c.press, false);
    const size_t before = cues().size();
    run("release");
    if (*c.cue) {
      EXPECT_EQ(last_cue(), c.cue);
      EXPECT_EQ(cues().size(), before + 1);
    } else {
      EXPECT_EQ(cues().size(), before) << "nothing selected: the release is silent";
    }
    EXPECT_TRUE(m().selected_btns.empty());
    for (size_t i = 0; i < Manger2::web.qus.size(); ++i) EXPECT_EQ(word(int(i)).shown(), int(i) == c.found) << i;
    if (c.found < 0)
      for (int cell : c.press)
        if (!btn(cell).isBtnSolved) {
          EXPECT_EQ(bg(cell), Color::white()) << cell;
          EXPECT_FALSE(btn(cell).isBtnClicked) << cell;
        }
  }

  // Pressing a solved cell, or the panel behind the help buttons, selects nothing either.
  play(test::kThree);
  drag({0, 1, 2});
  for (const std::string& where : {btn_path(1), std::string("Game2/panel_help")}) {
    SCOPED_TRACE(where);
    const size_t before = cues().size();
    run("press " + where + "\nrelease");
    EXPECT_EQ(cues().size(), before);
  }
}

TEST_F(PlayTest, TheSpaceMarkerShowsAsASpaceAndIsNoCell) {
  play(test::kSpaced);
  EXPECT_EQ(word(0).text->text, "قل بح");
  EXPECT_EQ(word(0).node().rect.size, (Vec2{80, 40})) << "five UTF-16 units, the space counted";
  EXPECT_EQ(Manger2::web.qus[0].ans, (std::vector<int>{0, 1, 4, 5})) << "the record keeps cells only";
  EXPECT_FALSE(btn(3).background->enabled()) << "a blank cell shows nothing";
  EXPECT_TRUE(btn(3).isBtnSolved);
  drag({2});
  drag({0, 1, 4, 5});
  EXPECT_TRUE(base().won_panel->active_self()) << "the blank cell never holds back the win";
}

TEST_F(PlayTest, PanelsAreSizedByTheWordsLengthInUtf16Units) {
  struct Case {
    const char* word;
    float width;
  };
  const Case cases[] = {
      {"قل", 60},          {"بحر", 60},       {"كتاب", 60},      {"كرة قدم", 100},  {"مدرسة", 80},
      {"مكتبات", 80},      {"مغناطيس", 100},  {"مستشفيات", 120}, {"ابتثجحخدذ", 140}, {"ابتثجحخدذر", 160},
      {"ابتثجحخدذرز", 180}, {"ابتثجحخدذرزس", 200}, {"م", 200},     {"🍎🍎", 60},  // an emoji is two units
  };
  Node& root = engine.create_root("Panels");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Node& n = root.add_child("p");
    game::Panel_word& p = n.add<game::Panel_word>();
    p.text = n.add_child("text").add<ArabicText>().ref<ArabicText>();
    p.setUp(c.word);
    EXPECT_EQ(n.rect.size, (Vec2{c.width, 40}));
    EXPECT_EQ(p.text->text, c.word) << "kept as written: the label joins and orders it";
    EXPECT_FALSE(p.shown());
  }
}

TEST_F(PlayTest, WordsSplitIntoTheTwoBoxesTheExtraOneInTheSecond) {
  // Seven two-letter words on a board of two rows of seven; and one word.
  const std::string seven = R"({"hh": 2, "vv": 7, "chars": [0,1,2,3,5,6,7,8,9,10,11,12,13,14],
    "qus": [{"ans": [0, 1]}, {"ans": [2, 3]}, {"ans": [4, 5]}, {"ans": [6, 13]},
            {"ans": [7, 8]}, {"ans": [9, 10]}, {"ans": [11, 12]}]})";
  play(seven);
  Node& boxes = *runner.find("Game2/Panel_qus_squares");
  ASSERT_EQ(boxes.child_count(), 2u);
  EXPECT_EQ(boxes.child(0)->child_count(), 3u);
  EXPECT_EQ(boxes.child(1)->child_count(), 4u);
  EXPECT_EQ(word(2).node().parent(), boxes.child(0));
  EXPECT_EQ(word(3).node().parent(), boxes.child(1));
  EXPECT_GT(boxes.child(0)->world_rect().x, boxes.child(1)->world_rect().x) << "the first box reads first, on the right";

  // Found in order, the words take the six colours and start again.
  const std::vector<std::vector<int>> paths = {{0, 1}, {2, 3}, {4, 5}, {6, 13}, {7, 8}, {9, 10}, {11, 12}};
  for (size_t i = 0; i < paths.size(); ++i) {
    drag(paths[i]);
    EXPECT_EQ(bg(paths[i][0]), rotation(int(i % 6))) << i;
    EXPECT_EQ(word(int(i)).background->color, rotation(int(i % 6))) << i;
  }

  play(R"({"hh": 1, "vv": 2, "chars": [26, 10], "qus": [{"ans": [0, 1]}]})");
  Node& one = *runner.find("Game2/Panel_qus_squares");
  EXPECT_EQ(one.child(0)->child_count(), 0u);
  EXPECT_FALSE(one.child(0)->active_self()) << "the empty first box takes no room";
  EXPECT_EQ(one.child(1)->child_count(), 1u);
}

TEST_F(PlayTest, AWonBoardTakesNoMoreInput) {
  play(test::kThree);
  drag({0, 1, 2});
  drag({3, 7, 8});
  drag({5, 4, 6});
  ASSERT_TRUE(m().isWon());
  const size_t before = cues().size();
  base().won_panel->set_active(false);  // even with the panel out of the way
  run("press " + btn_path(4) + "\nrelease");
  m().clickBtn(4, 0);
  m().checkAns();
  EXPECT_TRUE(m().selected_btns.empty());
  EXPECT_EQ(cues().size(), before);
  EXPECT_FALSE(m().btn_char->interactable);
  EXPECT_FALSE(m().btn_video->interactable);
}

}  // namespace
