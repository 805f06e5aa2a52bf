#include <gtest/gtest.h>

#include "engine/widgets/Text.h"
#include "ScatteredFixture.h"

using namespace lumo;

namespace {

class WordSlotsTest : public test::ScatteredFixture {
 protected:
  std::string slots_path(int word) {
    const int half = int(game::Manger2::web.qus.size()) / 2;
    return "Game2/Panel_qus_squares/box" + std::to_string(word < half ? 0 : 1) + "/word" + std::to_string(word) +
           "/slots";
  }
  Node* slot(int word, int k) { return runner.find(slots_path(word) + "/slot" + std::to_string(k)); }
  bool letter_shown(int word, int k) {
    Node* l = runner.find(slots_path(word) + "/slot" + std::to_string(k) + "/letter");
    return l && l->active_in_tree();
  }
  float x_of(int word, int k) { return slot(word, k)->world_rect().center().x; }
};

// Every word shows its length before it is found: one slot per letter, a
// multi-word answer's space left as a gap, the first letter at the right.
TEST_F(WordSlotsTest, EachWordShowsOneSlotPerLetterFromTheRight) {
  play(test::kSpaced);  // "قل بح" and "م"
  struct Case {
    int word;
    std::vector<const char*> letters;
  };
  for (const Case& c : {Case{0, {"ق", "ل", "ب", "ح"}}, Case{1, {"م"}}}) {
    SCOPED_TRACE(c.word);
    for (size_t k = 0; k < c.letters.size(); ++k) {
      ASSERT_NE(slot(c.word, int(k)), nullptr);
      EXPECT_FALSE(letter_shown(c.word, int(k))) << "an empty slot gives nothing away";
      run("expect text " + slots_path(c.word) + "/slot" + std::to_string(k) + "/letter " + c.letters[k]);
      if (k > 0) {
        EXPECT_LT(x_of(c.word, int(k)), x_of(c.word, int(k) - 1)) << "reads right to left";
      }
    }
    EXPECT_EQ(slot(c.word, int(c.letters.size())), nullptr);
  }
  // The space stands between the two words: a wider step than between letters.
  EXPECT_GT(x_of(0, 1) - x_of(0, 2), 1.5f * (x_of(0, 0) - x_of(0, 1)));
}

// The help fills a word's slots in reading order; the found word shows whole.
TEST_F(WordSlotsTest, TheHelpFillsSlotsInReadingOrderAndTheFoundWordShowsWhole) {
  play(test::kRows);
  m().showChar();
  m().showChar();
  EXPECT_TRUE(letter_shown(0, 0));
  EXPECT_TRUE(letter_shown(0, 1));
  EXPECT_FALSE(letter_shown(0, 2));
  EXPECT_FALSE(letter_shown(1, 0));
  drag({0, 1, 2, 3});
  EXPECT_TRUE(word(0).shown());
  run("expect active " + slots_path(0) + " false\nexpect active " + slots_path(1) + " true");
}

// A path that spells nothing sounds wrong and shakes its letters' faces,
// then they rest where they were; the cells the pointer finds never move.
TEST_F(WordSlotsTest, AWrongPathShakesItsLettersBriefly) {
  play(test::kThree);
  const Vec2 cell_before = screen_of(1);
  drag({2, 1, 0});
  EXPECT_EQ(last_cue(), "sounds/false_effect");
  float widest = 0;
  for (int f = 0; f < 15; ++f) {
    run("frames 1");
    for (int cell : {0, 1, 2}) widest = std::max(widest, std::abs(btn(cell).background->node().rect.pos.x));
    EXPECT_EQ(btn(3).background->node().rect.pos.x, 0) << "a cell off the path stays still";
    EXPECT_EQ(screen_of(1), cell_before);
  }
  EXPECT_GT(widest, 1.f);
  for (int cell : {0, 1, 2}) EXPECT_EQ(btn(cell).background->node().rect.pos.x, 0);
  // A found word does not shake.
  drag({0, 1, 2});
  run("frames 3");
  for (int cell : {0, 1, 2}) EXPECT_EQ(btn(cell).background->node().rect.pos.x, 0);
}

}  // namespace
