// The scattered letters played by keys alone: a typed word, then Enter,
// is dragged along the board where it lies; the arrows and Space make a path
// letter by letter; a word that lies nowhere along a drag changes nothing.
#include <gtest/gtest.h>

#include "ScatteredFixture.h"
#include "game/shell/KeyboardPlay.h"

using namespace lumo;
using namespace lumo::test;

namespace {

class ScatteredKeys : public ScatteredFixture {
 protected:
  Node* cursor() { return engine.find_one<game::KeyboardPlay>()->cursor(); }
  // The cursor onto `cell` by arrows alone, then Space.
  void space_on(int cell) {
    for (size_t tries = 0; tries <= m().btns.size() && cursor() != &btn(cell).node(); ++tries) run("key left");
    ASSERT_EQ(cursor(), &btn(cell).node()) << "the arrows never reach cell " << cell;
    run("key space");
  }
};

TEST_F(ScatteredKeys, AStepIsWonByKeysAlone) {
  play(kThree);
  // Letters that lie on the board but along no drag (ق and م are two cells
  // apart), and a letter not on it: nothing is found.
  run("type قمن\nkey enter");
  run("type ز\nkey enter");
  EXPECT_FALSE(word(0).shown() || word(1).shown() || word(2).shown());
  run("type قلم\nkey enter");
  EXPECT_TRUE(word(0).shown()) << "typed, then Enter";
  // بحر by the arrows and Space: start, extend, extend, end on the last letter.
  space_on(3);
  space_on(7);
  space_on(8);
  run("key space");
  EXPECT_TRUE(word(1).shown()) << "a path made with the arrows and Space";
  // A letter taken back with Backspace before Enter.
  run("type نام\nkey erase\ntype ر\nkey enter");
  EXPECT_TRUE(word(2).shown());
  EXPECT_TRUE(base().won_panel->active_self()) << "every word found from the keyboard";
}

}  // namespace
