// Painting only what changed must leave exactly the pixels a full repaint
// paints, and kept pictures of widgets drawn whole exactly the pixels of
// pictures made afresh: every scene of the game, still and while it
// animates, compared pixel for pixel after every frame.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayouts.h"
#include "engine/script/ScriptRunner.h"
#include "game/Game.h"
#include "support/TestEngine.h"

using namespace lumo;

namespace {

constexpr int kW = 414, kH = 896;

// One window's worth of frames: a surface that keeps what was painted into it,
// as the window's own surface does, painted only where something changed.
struct Kept {
  explicit Kept(cairo_format_t format)
      : surface(cairo_image_surface_create(format, kW, kH)), cr(cairo_create(surface)) {}
  ~Kept() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  Renderer renderer;
  cairo_surface_t* surface;
  cairo_t* cr;
  bool first = true;
  // Painted rectangles, summed over the run: shows that frames really were partial.
  double painted = 0;
  int partial_frames = 0;

  void frame(Engine& engine) {
    const auto& changed = renderer.draw_changes(engine, cr, kW, kH, first);
    first = false;
    double area = 0;
    for (const PxRect& r : changed) area += r.area();
    painted += area;
    if (area > 0 && area < double(kW) * kH) ++partial_frames;
    cairo_surface_flush(surface);
  }
};

// The first pixel (x, y) where the two differ in red, green or blue, or -1.
long first_difference(cairo_surface_t* a, cairo_surface_t* b) {
  const auto* pa = cairo_image_surface_get_data(a);
  const auto* pb = cairo_image_surface_get_data(b);
  const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
  for (int y = 0; y < kH; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(pa + size_t(y) * sa);
    const auto* rb = reinterpret_cast<const uint32_t*>(pb + size_t(y) * sb);
    for (int x = 0; x < kW; ++x)
      if ((ra[x] & 0xffffff) != (rb[x] & 0xffffff)) return long(y) * kW + x;
  }
  return -1;
}

struct Journey {
  const char* name;
  // Script lines; "compare N" runs N frames comparing after each one, and
  // "drag DY N" holds the pointer on the middle of the screen and moves it
  // DY pixels down in each of N frames, comparing after each.
  const char* script;
};

// Each journey reaches a scene and plays a little of it: loading, pop-ins,
// taps, the map's start effect with its burst, a solved word's particles.
const Journey kJourneys[] = {
    {"menu", "scene Main\ncompare 40\ntap Main/Menu/Play\ncompare 3\n"},
    {"map with a hundred steps", "set store step 100\nscene Map\ncompare 20\n"
                                 "tap Map/Scroll/parent_btns/btn100\ncompare 95\n"},
    // Whole and half pixels: a kept button picture must match a new one either way.
    {"map dragged", "set store step 100\nscene Map\ncompare 5\ndrag 4 12\ndrag -2.5 12\ncompare 10\n"
                    "drag 7.25 8\ncompare 20\n"},
    {"crossword from the map", "set store step 16\nscene Map\ncompare 5\ntap Map/Scroll/parent_btns/btn16\n"
                               "compare 95\ntap Game1/board/panel_squares_base/column0/square0\ncompare 20\n"},
    {"crossword's first step", "scene Map\ntap Map/Scroll/parent_btns/btn1\nwait 3\ncompare 30\n"
                               "tap Game1/board/panel_squares_base/column0/square0\ncompare 15\n"
                               "tap-label Game1/stand ب\ncompare 5\ntap-label Game1/stand ا\ncompare 5\n"
                               "tap-label Game1/stand ب #1\ncompare 40\n"},
    {"question segments", "set store step 9\nscene Map\ntap Map/Scroll/parent_btns/btn9\nwait 3\ncompare 30\n"
                          "tap-label Game6/panel_btns_base ء\ncompare 20\ntap-label Game6/panel_btns_base ما\n"
                          "compare 10\ntap Game6/panel_help/btn_char\ncompare 20\n"},
    {"four pictures", "set store step 3\nscene Map\ntap Map/Scroll/parent_btns/btn3\nwait 3\ncompare 30\n"
                      "tap-label Game4/parent_btns ن\ncompare 10\ntap-label Game4/parent_btns ا\ncompare 10\n"
                      "tap Game4/panel_help/btn_char\ncompare 20\n"},
    // A step's pictures are let go when its scene closes: the next step's
    // (read into memory that may have held them) and the first step's again
    // (read anew) must show as they should.
    {"four pictures, another, the first again",
     "set store step 10\nscene Map\ntap Map/Scroll/parent_btns/btn3\nwait 3\ncompare 30\nscene Map\n"
     "tap Map/Scroll/parent_btns/btn10\nwait 3\ncompare 30\ntap Game4/panel_help/btn_char\ncompare 20\n"
     "scene Map\ntap Map/Scroll/parent_btns/btn3\nwait 3\ncompare 30\n"},
    {"scattered letters", "set store step 5\nscene Map\ntap Map/Scroll/parent_btns/btn5\nwait 3\ncompare 30\n"
                          "press Game2/board/panel_btns_base/row0/btn1\ncompare 3\n"
                          "move Game2/board/panel_btns_base/row0/btn2\ncompare 3\n"
                          "move Game2/board/panel_btns_base/row1/btn5\ncompare 3\nrelease\ncompare 30\n"},
    {"sorting", "set store step 7\nscene Map\ntap Map/Scroll/parent_btns/btn7\nwait 3\ncompare 30\n"
                "press Game7/*item1_1\ncompare 3\nmove Game7/Panel_parks/park1\ncompare 5\nrelease\ncompare 20\n"},
    {"ordering", "set store step 19\nscene Map\ntap Map/Scroll/parent_btns/btn19\nwait 3\ncompare 30\n"
                 "press Game8/*item3\ncompare 3\nmove Game8/panel_park/slot1\ncompare 5\nrelease\ncompare 20\n"},
    {"closing scene", "scene finsh\ncompare 60\n"},
};

class DrawChanges : public ::testing::TestWithParam<Journey> {};

TEST_P(DrawChanges, LeavesThePixelsAFullRepaintPaints) {
  Log::get().set_echo(false);
  Engine engine{test::test_config()};
  engine.set_screen_size({kW, kH});
  game::register_game(engine);
  std::ostringstream out, err;
  ScriptRunner runner(engine, out, err);
  // The window's surface may be opaque (no alpha channel) or not.
  Kept argb(CAIRO_FORMAT_ARGB32), rgb(CAIRO_FORMAT_RGB24);
  Renderer whole, afresh;
  afresh.keep_pictures(false);
  cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  cairo_surface_t* unkept = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  const auto paint_whole = [&](Renderer& r, cairo_surface_t* target) {
    cairo_t* cr = cairo_create(target);
    r.draw(engine, cr, kW, kH);
    cairo_destroy(cr);
    cairo_surface_flush(target);
  };
  int compared = 0;
  const auto compare = [&] {
    argb.frame(engine);
    rgb.frame(engine);
    paint_whole(whole, fresh);
    paint_whole(afresh, unkept);
    const long at = first_difference(argb.surface, fresh);
    EXPECT_EQ(at, -1) << "frame " << compared << ": pixel (" << at % kW << ", " << at / kW << ")";
    const long at_rgb = first_difference(rgb.surface, fresh);
    EXPECT_EQ(at_rgb, -1) << "opaque surface, frame " << compared << ": pixel (" << at_rgb % kW << ", "
                          << at_rgb / kW << ")";
    const long at_unkept = first_difference(unkept, fresh);
    EXPECT_EQ(at_unkept, -1) << "pictures made afresh, frame " << compared << ": pixel (" << at_unkept % kW << ", "
                             << at_unkept / kW << ")";
    ++compared;
    return at == -1 && at_rgb == -1 && at_unkept == -1;
  };

  std::istringstream lines(GetParam().script);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "compare") {
      int frames = 0;
      words >> frames;
      for (int i = 0; i < frames; ++i) {
        engine.frame(1.0f / 30);
        ASSERT_TRUE(compare());
      }
    } else if (verb == "drag") {
      float dy = 0;
      int frames = 0;
      words >> dy >> frames;
      Vec2 at{kW / 2.0f, kH / 2.0f};
      engine.input().pointer_down(at);
      for (int i = 0; i < frames; ++i) {
        at.y += dy;
        engine.input().pointer_move(at);
        engine.frame(1.0f / 30);
        ASSERT_TRUE(compare());
      }
      engine.input().pointer_up(at);
    } else {
      ASSERT_EQ(runner.run_text(line, "journey"), 0) << err.str();
    }
  }
  cairo_surface_destroy(fresh);
  cairo_surface_destroy(unkept);
  // Not every frame was a full repaint: the partial path was what got checked.
  EXPECT_GT(argb.partial_frames, 0);
  EXPECT_LT(argb.painted, double(compared) * kW * kH);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrawChanges, ::testing::ValuesIn(kJourneys),
                         [](const ::testing::TestParamInfo<Journey>& info) {
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c) n += std::isalnum(*c) ? *c : '_';
                           return n;
                         });

// Nothing that changes is nothing to paint, and a new surface is painted whole.
TEST(DrawChangesTest, AStillScreenPaintsNothingAndAFullFramePaintsAll) {
  Log::get().set_echo(false);
  Engine engine{test::test_config()};
  engine.set_screen_size({kW, kH});
  game::register_game(engine);
  engine.load_scene("Main");
  test::run_frames(engine, 120);  // the menu's pop-ins are over
  Kept kept(CAIRO_FORMAT_ARGB32);
  kept.frame(engine);
  EXPECT_DOUBLE_EQ(kept.painted, double(kW) * kH);
  const auto& again = kept.renderer.draw_changes(engine, kept.cr, kW, kH, false);
  EXPECT_TRUE(again.empty());
  const auto& full = kept.renderer.draw_changes(engine, kept.cr, kW, kH, true);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_DOUBLE_EQ(full[0].area(), double(kW) * kH);
}

// A start goes on from the first frame the last start kept (its pixels, and
// what that start's renderer knew of them) and paints only what differs: the
// pixels must be a full repaint's whatever changed in between. A picture is
// known to a renderer only by where it sits in memory, so it is painted
// again even where it has the same place and address and other pixels.
TEST(DrawChangesTest, GoingOnFromAnotherRunsFramePaintsWhatAFullRepaintPaints) {
  Log::get().set_echo(false);
  struct Start {
    const char* name;
    const char* before;
    const char* now;  // nullptr: the same engine, its pictures painted over
    bool partial;
  };
  const char* four_pictures = "set store step 3\nscene Map\ntap Map/Scroll/parent_btns/btn3\nwait 3\n";
  const Start starts[] = {
      {"the same menu", "scene Main\n", "scene Main\n", true},
      {"other coins", "scene Main\n", "set store coins 250\nscene Main\n", true},
      {"another step (the menu laid out anew)", "scene Main\n", "set store step 7\nscene Main\n", false},
      {"another scene", "scene Main\n", four_pictures, false},
      {"pictures changed in place", four_pictures, nullptr, true},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    const auto reach = [](Engine& engine, const char* script) {
      engine.set_screen_size({kW, kH});
      game::register_game(engine);
      std::ostringstream out, err;
      ScriptRunner runner(engine, out, err);
      std::istringstream lines(script);
      for (std::string line; std::getline(lines, line);) ASSERT_EQ(runner.run_text(line, "start"), 0) << err.str();
      test::run_frames(engine, 120);  // past the pop-ins
    };
    // One engine at a time: the last start's, then (unless the pictures
    // change in place) this start's.
    auto last = std::make_unique<Engine>(test::test_config());
    reach(*last, start.before);
    Kept kept(CAIRO_FORMAT_RGB24);
    kept.frame(*last);
    const Renderer::Painted painted = kept.renderer.painted();
    ASSERT_FALSE(painted.items.empty());
    std::unique_ptr<Engine> now = std::move(last);
    if (start.now) {
      now.reset();
      now = std::make_unique<Engine>(test::test_config());
      reach(*now, start.now);
    } else {
      Renderer looking;
      for (const DrawItem& item : looking.build(*now, kW, kH).items)
        if (const auto* p = std::get_if<PictureItem>(&item)) {
          cairo_t* cr = cairo_create(p->surface);
          cairo_set_source_rgb(cr, 0.9, 0.1, 0.2);
          cairo_paint(cr);
          cairo_destroy(cr);
          cairo_surface_flush(p->surface);
        }
    }
    // The kept pixels, gone on from by a renderer of its own.
    Renderer going_on;
    going_on.continue_from(painted);
    const auto& changed = going_on.draw_changes(*now, kept.cr, kW, kH, false);
    cairo_surface_flush(kept.surface);
    double area = 0;
    for (const PxRect& r : changed) area += r.area();
    if (start.partial) {
      EXPECT_LT(area, double(kW) * kH) << "painted only in part";
    }

    Kept whole(CAIRO_FORMAT_RGB24);
    whole.frame(*now);
    const long at = first_difference(kept.surface, whole.surface);
    EXPECT_EQ(at, -1) << "pixel (" << at % kW << ", " << at / kW << ")";
  }
}

}  // namespace

// The start's fonts, made on a thread of their own that goes on to open the
// game's faces, paint the very pixels of fonts made on the spot.
TEST(DrawChangesTest, FontsPreparedAheadPaintWhatFontsMadeOnTheSpotPaint) {
  Log::get().set_echo(false);
  TextLayouts::prepare_fonts();
  Engine engine{test::test_config()};
  engine.set_screen_size({kW, kH});
  game::register_game(engine);
  engine.load_scene("Main");
  test::run_frames(engine, 120);
  Kept prepared(CAIRO_FORMAT_RGB24), on_the_spot(CAIRO_FORMAT_RGB24);
  prepared.frame(engine);  // the first renderer to lay a label out takes the prepared fonts
  on_the_spot.frame(engine);
  const long at = first_difference(prepared.surface, on_the_spot.surface);
  EXPECT_EQ(at, -1) << "pixel (" << at % kW << ", " << at / kW << ")";
}
