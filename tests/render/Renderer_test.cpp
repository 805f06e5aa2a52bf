#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/script/ScriptRunner.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "support/RenderProbe.h"
#include "support/TestEngine.h"
#include "visual/VisualScene.h"

using namespace lumo;
using lumo::test::draw;
using lumo::test::Picture;
using lumo::test::Rgb;
using lumo::test::rgb_of;
using lumo::test::run_frames;
using lumo::test::screen_rect;

namespace {

// A white screen with a canvas over the whole view, for one widget at a time.
Node& white_canvas(Engine& engine) {
  engine.create_root("Camera").add<Camera>().background = Color::white();
  Node& canvas = engine.create_root("Canvas");
  canvas.add<Canvas>();
  canvas.rect.fill();
  return canvas;
}

bool inside(const PxRect& inner, const PxRect& outer, double slack = 1) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}

class VisualSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_visual_scene(engine);
    engine.load_scene("Visual");
    run_frames(engine, 2);
  }
  Node& node(const std::string& path) {
    Node* n = runner.find(path);
    EXPECT_NE(n, nullptr) << path;
    return *n;
  }

  Engine engine{test::test_config()};
  std::ostringstream out, err;
  ScriptRunner runner{engine, out, err};
  Renderer renderer;
};

TEST_F(VisualSceneTest, ScreenshotWritesAPngOfTheScreenSize) {
  const std::string file = std::string(LUMO_BINARY_DIR) + "/visual.png";
  std::filesystem::remove(file);
  ASSERT_TRUE(renderer.screenshot(engine, file));
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const Picture read(png);
  EXPECT_EQ(read.width(), 414);
  EXPECT_EQ(read.height(), 896);
  // The header's teal is really there, not a blank page.
  const PxRect header = screen_rect(engine, node("Canvas/Header"));
  EXPECT_LT(read.at(header.x + 4, header.y + 4).distance(rgb_of(Color::hex("#2f7f8f"))), 3);

  EXPECT_FALSE(renderer.screenshot(engine, std::string(LUMO_BINARY_DIR) + "/no-such-folder/visual.png"));
  EXPECT_TRUE(Log::get().contains("no-such-folder"));
}

TEST_F(VisualSceneTest, RaisedSquaresShowADarkerLowerEdgeAndFlatOnesDoNot) {
  const Picture pic = draw(engine, renderer);
  struct Case {
    const char* path;
    bool raised;
  } cases[] = {{"Canvas/Letter", true}, {"Canvas/Bank/Square0", true}, {"Canvas/Answer/Square3", false}};
  for (const Case& c : cases) {
    const PxRect r = screen_rect(engine, node(c.path));
    // Near the left side, clear of the letter and of the corner rounding.
    const Rgb face = pic.at(r.x + r.w * 0.2, r.y + r.h * 0.35);
    const Rgb lower_edge = pic.at(r.x + r.w * 0.2, r.y + r.h - 3);
    if (c.raised)
      EXPECT_LT(lower_edge.luminance(), face.luminance() - 30) << c.path;
    else
      EXPECT_LE(face.distance(lower_edge), 3) << c.path;
  }
}

TEST_F(VisualSceneTest, LabelsKeepTheirInkInsideTheirRectangles) {
  const Picture pic = draw(engine, renderer);
  // The wrapped clue would run far out of its rectangle on one line.
  for (const char* path : {"Canvas/WordPanel/Word", "Canvas/CluePanel/Clue", "Canvas/Letter/Text"}) {
    const Node& n = node(path);
    const Rgb text_color = rgb_of(n.get<Text>()->color);
    const PxRect rect = screen_rect(engine, n);
    int count = 0;
    const PxRect ink =
        pic.ink_box(rect.inflate(40, 40), [&](Rgb p) { return p.distance(text_color) < 60; }, &count);
    EXPECT_GT(count, 150) << path;
    EXPECT_TRUE(inside(ink, rect)) << path << ": ink " << ink.x << "," << ink.y << " " << ink.w << "x" << ink.h
                                   << " rect " << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
  }
}

TEST_F(VisualSceneTest, EmojiDrawInColour) {
  const Picture pic = draw(engine, renderer);
  int coloured = 0;
  pic.ink_box(screen_rect(engine, node("Canvas/PictureCard/Emoji")), [](Rgb p) { return p.saturation() > 80; },
              &coloured);
  EXPECT_GT(coloured, 300);
}

TEST_F(VisualSceneTest, FingerprintChangesExactlyWhenThePictureDoes) {
  const uint64_t still = renderer.fingerprint(engine);
  run_frames(engine, 3);
  EXPECT_EQ(renderer.fingerprint(engine), still) << "a still screen must not be presented again";

  struct Change {
    const char* what;
    std::function<void()> apply, undo;
  };
  Text& word = *node("Canvas/WordPanel/Word").get<Text>();
  Node& letter = node("Canvas/Letter");
  Image& square = *node("Canvas/Bank/Square1").get<Image>();
  Button& button = *node("Canvas/CheckButton").get<Button>();
  // A picture let go and another read into the very memory it had: the same
  // address, a new serial.
  Texture& picture = node("Canvas/PictureCard/Picture").get<RawImage>()->texture;
  const uint64_t serial = picture.serial;
  const Change changes[] = {
      {"picture read anew", [&] { picture.serial = serial + 1000; }, [&] { picture.serial = serial; }},
      {"label text", [&] { word.text = "مكتب"; }, [&] { word.text = "مكتبة"; }},
      {"node alpha", [&] { letter.alpha = 0.5f; }, [&] { letter.alpha = 1; }},
      {"node scale", [&] { letter.scale = 1.2f; }, [&] { letter.scale = 1; }},
      {"inactive node", [&] { letter.set_active(false); }, [&] { letter.set_active(true); }},
      {"disabled image", [&] { square.set_enabled(false); }, [&] { square.set_enabled(true); }},
      {"sprite colour", [&] { square.color = Color::hex("#a0d8ff"); }, [&] { square.color = Color::hex("#ffd45c"); }},
      {"button held", [&] { button.on_pointer_down(); }, [&] { button.on_pointer_up(); }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_NE(renderer.fingerprint(engine), still) << c.what;
    c.undo();
    EXPECT_EQ(renderer.fingerprint(engine), still) << c.what;
  }
}

// --- single labels and small trees, each in an engine of its own --------------

struct LabelSpec {
  std::string text;
  bool arabic = true;  // an ArabicText (right-to-left paragraph), else a Text that picks its direction
  HAlign align = HAlign::center;
};

Picture render_label(const LabelSpec& spec) {
  Engine engine(test::test_config());
  Node& canvas = white_canvas(engine);
  Node& n = canvas.add_child("Label");
  n.rect.size = {380, 80};
  Text& t = spec.arabic ? n.add<ArabicText>() : n.add<Text>();
  t.text = spec.text;
  t.align = spec.align;
  t.font_size = 40;
  t.color = Color::black();
  run_frames(engine, 1);
  Renderer renderer;
  return draw(engine, renderer);
}

bool dark(Rgb p) { return p.luminance() < 200; }
const PxRect kWholeScreen{0, 0, 414, 896};

TEST(LabelRender, ANumberOpeningAnArabicTitleSitsAtItsRightEnd) {
  // Right aligned, a line's rightmost run lands at the same pixels whatever
  // follows it, so the digits drawn alone must match the title's right end.
  const Picture digits = render_label({"12", true, HAlign::right});
  const PxRect box = digits.ink_box(kWholeScreen, dark);
  ASSERT_FALSE(box.empty());
  struct Case {
    LabelSpec title;
    bool digits_on_the_right;
  } cases[] = {
      {{"12 - أربع صور", true, HAlign::right}, true},
      // The same text made a left-to-right paragraph by a leading mark: the digits move to the left.
      {{"\u200e12 - أربع صور", false, HAlign::right}, false},
  };
  for (const Case& c : cases) {
    const Picture title = render_label(c.title);
    int worst = 0;
    for (int y = int(box.y) - 1; y <= int(box.y + box.h); ++y)
      for (int x = int(box.x) - 1; x <= int(box.x + box.w); ++x)
        worst = std::max(worst, title.at(x, y).distance(digits.at(x, y)));
    if (c.digits_on_the_right)
      EXPECT_LT(worst, 60) << c.title.text;
    else
      EXPECT_GT(worst, 150) << c.title.text;
  }
}

// How far the run's ink, drawn alone, is from the whole label's ink at one
// end of the label (the right end, or the left): small when the run stands
// at that end, large when other letters do. The run is laid on that end of
// the label's ink box, give or take two pixels, so alignment plays no part.
int run_mismatch_at_end(const Picture& whole, const Picture& run, bool right_end) {
  const PxRect w = whole.ink_box(kWholeScreen, dark), r = run.ink_box(kWholeScreen, dark);
  if (w.empty() || r.empty()) return 255;
  const int base = int(right_end ? (w.x + w.w) - (r.x + r.w) : w.x - r.x);
  int best = 255;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = base - 2; dx <= base + 2; ++dx) {
      int worst = 0;
      for (int y = int(r.y); y < int(r.y + r.h) && worst < best; ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x) worst = std::max(worst, whole.at(x + dx, y + dy).distance(run.at(x, y)));
      best = std::min(best, worst);
    }
  return best;
}

// Arabic labels set their base direction: one that opens with a Latin word
// or a digit still reads right to left, the opening word at its right end. A
// plain label finds its direction from its text: Arabic with digits reads
// right to left too, the digits at its left end.
TEST(LabelRender, ArabicLabelsReadRightToLeftWhateverTheyOpenWith) {
  struct Case {
    const char* why;
    LabelSpec whole, run;
    bool run_at_right;
  };
  const Case cases[] = {
      {"an Arabic label opening with a Latin word", {"Lumo لعبة"}, {"Lumo"}, true},
      {"an Arabic label opening with a digit", {"7 أيام"}, {"7"}, true},
      {"a plain label of Arabic and digits", {"المرحلة 12", false}, {"12", false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Picture whole = render_label(c.whole), run = render_label(c.run);
    EXPECT_LT(run_mismatch_at_end(whole, run, c.run_at_right), 60) << "where a reader expects it";
    EXPECT_GT(run_mismatch_at_end(whole, run, !c.run_at_right), 150) << "not at the other end";
  }
}

TEST(LabelRender, ALoneLetterTakesItsIsolatedFormAndJoinsInsideAWord) {
  // Between two joiners the letter takes the narrow form it has inside a word.
  const PxRect alone = render_label({"ب"}).ink_box(kWholeScreen, dark);
  const PxRect joined = render_label({"\u200dب\u200d"}).ink_box(kWholeScreen, dark);
  ASSERT_FALSE(alone.empty());
  ASSERT_FALSE(joined.empty());
  EXPECT_GT(alone.w, joined.w * 1.5) << alone.w << " vs " << joined.w;
}

TEST(LabelRender, AWrappedTextKeepsNoLonelyWordOnItsLastLine) {
  // This clue breaks with one short word left over when each line is filled.
  auto line_widths = [](bool balance) {
    Engine engine(test::test_config());
    Node& canvas = white_canvas(engine);
    Node& n = canvas.add_child("Clue");
    n.rect.size = {364, 120};
    ArabicText& t = n.add<ArabicText>();
    t.text = "تدخل منه إلى البيت وتخرج منه";
    t.font_size = 23;
    t.bold = true;
    t.color = Color::black();
    t.balance_lines = balance;
    run_frames(engine, 1);
    Renderer renderer;
    const Picture pic = draw(engine, renderer);
    // The lines are the bands of rows that hold ink.
    std::vector<double> widths;
    bool in_line = false;
    int top = 0;
    for (int y = 0; y <= pic.height(); ++y) {
      const bool ink = y < pic.height() && !pic.ink_box({0, double(y), 414, 1}, dark).empty();
      if (ink && !in_line) top = y;
      if (!ink && in_line) widths.push_back(pic.ink_box({0, double(top), 414, double(y - top)}, dark).w);
      in_line = ink;
    }
    return widths;
  };
  const auto filled = line_widths(false);
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_LT(filled[1], filled[0] * 0.3) << "the fixture shows the lonely word";
  const auto balanced = line_widths(true);
  ASSERT_EQ(balanced.size(), 2u) << "as many lines as before";
  EXPECT_GT(balanced[1], balanced[0] * 0.5) << balanced[0] << " and " << balanced[1];
}

TEST(TreeRender, ClippingInactiveNodesAndDisabledImages) {
  Engine engine(test::test_config());
  Node& canvas = white_canvas(engine);
  auto box = [](Node& parent, const char* name, Vec2 pos, Vec2 size, Color color) -> Node& {
    Node& n = parent.add_child(name);
    n.rect.pos = pos;
    n.rect.size = size;
    n.add<Image>().color = color;
    return n;
  };
  Node& window = canvas.add_child("Window");
  window.rect.size = {100, 100};
  window.clip_children = true;
  box(window, "Bar", {0, 0}, {300, 40}, Color::hex("#2040ff"));
  box(canvas, "Hidden", {0, 200}, {60, 60}, Color::hex("#ff2020")).set_active(false);
  box(canvas, "Disabled", {0, -200}, {60, 60}, Color::hex("#ff2020")).get<Image>()->set_enabled(false);
  run_frames(engine, 1);
  Renderer renderer;
  const Picture pic = draw(engine, renderer);
  const Rgb blue = rgb_of(Color::hex("#2040ff")), white{255, 255, 255};
  // Screen centre is (207, 448); one world unit is one pixel here.
  EXPECT_LT(pic.at(207 + 40, 448).distance(blue), 3) << "inside the window";
  EXPECT_LT(pic.at(207 + 120, 448).distance(white), 3) << "clipped off";
  EXPECT_LT(pic.at(207, 448 - 200).distance(white), 3) << "inactive";
  EXPECT_LT(pic.at(207, 448 + 200).distance(white), 3) << "disabled";
}

TEST(TreeRender, AFocusedFieldBlinksItsCaretAfterTheText) {
  // Where the caret stands: after a Latin value on its right, after an
  // Arabic one on its left; a code typed into an Arabic field reads on to
  // the right; an empty field's caret waits at the start of the line, clear
  // of a centred placeholder.
  enum Where { right_of_text, left_of_text, line_start_right, line_start_left };
  struct Case {
    std::string value;
    bool arabic;
    Where where;
  } cases[] = {{"abc", false, right_of_text},
               {"سلام", true, left_of_text},
               {"GIFT5", true, right_of_text},
               {"", true, line_start_right},
               {"", false, line_start_left}};
  for (const Case& c : cases) {
    Engine engine(test::test_config());
    Node& canvas = white_canvas(engine);
    Node& field_node = canvas.add_child("Field");
    field_node.rect.size = {300, 60};
    auto& field = field_node.add<InputField>();
    Node& label_node = field_node.add_child("Label");
    label_node.rect.fill(8);
    Text& label = c.arabic ? label_node.add<ArabicText>() : label_node.add<Text>();
    label.color = Color::black();
    label.font_size = 30;
    field.label = label.ref<Text>();
    field.set_value(c.value);
    engine.events().set_focus(&field);
    Renderer renderer;
    run_frames(engine, 1);  // early in the blink: shown
    const Picture shown = draw(engine, renderer);
    run_frames(engine, 15);  // half a second on: hidden
    const Picture hidden = draw(engine, renderer);

    const PxRect text = hidden.ink_box(kWholeScreen, dark);
    PxRect caret;
    {
      int x0 = 1 << 30, x1 = -1;
      for (int y = 0; y < 896; ++y)
        for (int x = 0; x < 414; ++x)
          if (shown.at(x, y).distance(hidden.at(x, y)) > 100) x0 = std::min(x0, x), x1 = std::max(x1, x);
      ASSERT_GE(x1, 0) << c.value << ": no caret";
      caret = {double(x0), 0, double(x1 - x0 + 1), 1};
    }
    EXPECT_LE(caret.w, 6) << c.value;
    // The field spans x 57 to 357 on the screen; its label, 8 inside.
    switch (c.where) {
      case right_of_text: EXPECT_GE(caret.x, text.x + text.w - 2) << c.value; break;
      case left_of_text: EXPECT_LE(caret.x + caret.w, text.x + 2) << c.value; break;
      case line_start_right: EXPECT_GE(caret.x, 57 + 300 - 8 - 12) << "an empty Arabic field"; break;
      case line_start_left: EXPECT_LE(caret.x + caret.w, 57 + 8 + 12) << "an empty field"; break;
    }
  }
}

}  // namespace
