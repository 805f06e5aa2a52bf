// The board as the player sees it: big boards use the screen's width so that
// squares stay big enough to touch, the card takes the grid's shape, and a
// letter's ink stays inside its own square on every board size.
#include <gtest/gtest.h>

#include <string>

#include "CrosswordFixture.h"
#include "game/puzzles/crossword/BoardFit.h"
#include "support/Screen.h"

using namespace lumo;
using namespace lumo::test;

namespace {

// An n x n board of letters, one question per column.
std::string full_board(int n) {
  std::string chars, qus;
  for (int c = 0; c < n; ++c) {
    qus += std::string(c ? "," : "") + "{\"ans\": [";
    for (int r = 0; r < n; ++r) {
      const int i = c * n + r;
      chars += std::string(i ? "," : "") + "25";
      qus += std::string(r ? "," : "") + std::to_string(i);
    }
    qus += "], \"hint\": \"سؤال\"}";
  }
  return "{\"chars\": [" + chars + "], \"qus\": [" + qus + "], \"hh\": " + std::to_string(n) +
         ", \"vv\": " + std::to_string(n) + "}";
}

class BoardTest : public CrosswordFixture {
 protected:
  // The square's face on the screen, in pixels (x, y of the top left; y down).
  struct Box {
    double x0, y0, x1, y1;
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  };
  Box face_of(int cell) {
    Node& bg = sq(cell).background->node();
    const WorldRect r = bg.world_rect();
    const Vec2 a = engine.world_to_screen(bg.root(), {r.x, r.y + r.h});
    const Vec2 b = engine.world_to_screen(bg.root(), {r.x + r.w, r.y});
    return {a.x, a.y, b.x, b.y};
  }
};

TEST_F(BoardTest, BigBoardsTakeTheScreensWidthAndTheCardFitsTheGrid) {
  for (int n : {3, 6, 7}) {
    SCOPED_TRACE(testing::Message() << n << " x " << n);
    play(full_board(n));
    const double side = sq(0).node().world_rect().w;
    EXPECT_GE(side, 44) << "a square a finger can hit on the 414-wide frame";
    Node& card = engine.find_one<game::Manger1>()->board_card->node();
    const WorldRect c = card.world_rect();
    EXPECT_NEAR(c.w, side * n + 14, 2) << "the card hugs the grid";
    EXPECT_NEAR(c.h, side * n + 14, 2);
    if (n >= 6) {
      EXPECT_GE(c.w, 360) << "the big boards use the width of the screen";
    }
    EXPECT_LE(c.w, 414);
  }
}

// The content check refuses boards by BoardFit's reckoning: it must be the
// square the scene really draws, and the widest board it allows must be the
// last one whose squares a finger can hit.
TEST_F(BoardTest, TheWidestAllowedBoardIsTheLastWithSquaresAFingerCanHit) {
  const int widest = game::BoardFit::widest_touchable();
  for (int n : {widest - 1, widest, widest + 1, widest + 2}) {
    SCOPED_TRACE(testing::Message() << n << " x " << n);
    play(full_board(n));
    const double side = sq(0).node().world_rect().w;
    EXPECT_NEAR(side, (game::BoardFit{n, n}.square()), 0.5);
    EXPECT_EQ(side >= 44, n <= widest);
  }
}

TEST_F(BoardTest, LettersInkStaysInsideTheirOwnSquares) {
  // Tall, deep and wide letters, on a checkerboard so that ink running into a
  // neighbour shows.
  const char* letters[] = {"ك", "ل", "ع", "ج", "ي", "ض", "ط", "ق", "ش", "لا"};
  for (int n : {3, 7}) {
    play(full_board(n));
    for (int parity : {0, 1}) {
      SCOPED_TRACE(testing::Message() << n << " x " << n << ", parity " << parity);
      for (int i = 0; i < n * n; ++i) {
        sq(i).set_look(base().select2, base().d3_square);
        sq(i).text->text.clear();
      }
      const Screen bare(engine);
      int inked = 0;
      for (int i = 0; i < n * n; ++i)
        if ((i / n + i % n) % 2 == parity) sq(i).text->text = letters[i % 10];
      const Screen lettered(engine);
      std::vector<Box> faces;
      for (int i = 0; i < n * n; ++i)
        if ((i / n + i % n) % 2 == parity) faces.push_back(face_of(i));
      int stray = 0;
      for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x) {
          if (bare.at(x, y).distance(lettered.at(x, y)) < 24) continue;
          ++inked;
          bool inside = false;
          for (const Box& f : faces) inside |= f.holds(x, y);
          if (!inside) ++stray;
        }
      EXPECT_GT(inked, 0) << "the letters drew";
      EXPECT_EQ(stray, 0) << "letter ink outside its square";
    }
  }
}

TEST_F(BoardTest, LettersAreSizedToTheSquareAndSitAboveTheRaisedEdge) {
  for (int n : {3, 7}) {
    SCOPED_TRACE(n);
    play(full_board(n));
    sq(0).set_look(base().select2, base().d3_square);
    const Screen bare(engine);
    sq(0).text->text = "م";
    const Screen lettered(engine);
    const Box f = face_of(0);
    double top = 1e9, bottom = -1, left = 1e9, right = -1;
    for (int y = int(f.y0); y < int(f.y1); ++y)
      for (int x = int(f.x0); x < int(f.x1); ++x)
        if (bare.at(x, y).distance(lettered.at(x, y)) > 60) {
          top = std::min(top, double(y)), bottom = std::max(bottom, double(y));
          left = std::min(left, double(x)), right = std::max(right, double(x));
        }
    ASSERT_GT(bottom, 0) << "the letter drew";
    const double h = f.y1 - f.y0;
    EXPECT_GT(std::max(right - left, bottom - top), h * 0.3) << "a letter fills a good part of its square";
    // The raised edge takes the lowest tenth or so of the face.
    const double centre = (top + bottom) / 2, face_centre = f.y0 + (h - h * 0.11) / 2;
    EXPECT_NEAR(centre, face_centre, h * 0.06) << "centred on the face, above the raised edge";
    EXPECT_NEAR((left + right) / 2, (f.x0 + f.x1) / 2, h * 0.06);
  }
}

}  // namespace
