// A balanced label's width comes from one layout without a width and one at
// the width found, and it is the very width the search by halving finds:
// the same lines, broken at the same places, on the game's own labels at the
// sizes and widths it sets them at.
#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "engine/render/BalancedWidth.h"
#include "engine/render/TextLayouts.h"

using namespace lumo;

namespace {

struct Label {
  const char* what;
  const char* text;
  FontRole font;
  double size;  // pixels
  bool bold;
  double width;  // pixels
  int lines;     // at that width, before balancing
};

// Step titles in the top row (shrunk to fit its height, hence the odd
// sizes; at 14 px the crossword's last word is wider than the row and is cut
// between letters), the tutorials' tips at the normal and larger text sizes,
// and one-line labels of the menu, which stay as they are.
const Label kLabels[] = {
    {"a crossword's title, three lines", "16 - الكلمات المتقاطعة", FontRole::ui, 14, true, 94, 3},
    {"the same title shrunk to two", "16 - الكلمات المتقاطعة", FontRole::ui, 10839.0 / 1024, true, 94, 2},
    {"question segments' title", "9 - مقاطع أسئلة", FontRole::ui, 14, true, 94, 2},
    {"the same, shrunk", "9 - مقاطع أسئلة", FontRole::ui, 12757.0 / 1024, true, 94, 2},
    {"sorting's title", "7 - لعبة الفرز", FontRole::ui, 13275.0 / 1024, true, 94, 2},
    {"ordering's title", "19 - لعبة الترتيب", FontRole::ui, 14, true, 94, 2},
    {"scattered letters' title", "5 - أحرف مبعثرة", FontRole::ui, 12757.0 / 1024, true, 94, 2},
    {"four pictures' title", "3 - أربع صور", FontRole::ui, 14, true, 94, 2},
    {"the crossword's tip", "المس مربعاً لتختار الكلمة التي تمر به، وسيظهر سؤالها في الأعلى.", FontRole::body, 16,
     false, 356, 2},
    {"question segments' tip",
     "اقرأ السؤال ثم المس مقاطع جوابه بالترتيب لتكتمل الكلمة. المس مقطعاً مختاراً مرة أخرى لتعيده.", FontRole::body,
     16, false, 356, 2},
    {"sorting's tip", "اسحب كل عنصر إلى مجموعة، واجعل كل نوع في مجموعة وحده. تتحقق اللعبة حين تضع العناصر كلها.",
     FontRole::body, 15, false, 360, 2},
    {"ordering's tip", "اسحب العناصر إلى الخانات المرقمة بالترتيب الصحيح. تتحقق اللعبة حين تمتلئ الخانات كلها.",
     FontRole::body, 15, false, 360, 2},
    {"scattered letters' tip", "اسحب إصبعك فوق الحروف المتجاورة لتكوّن كلمة مخفية، ثم ارفعه لتتحقق منها.",
     FontRole::body, 15, false, 360, 2},
    {"question segments' tip, larger text",
     "اقرأ السؤال ثم المس مقاطع جوابه بالترتيب لتكتمل الكلمة. المس مقطعاً مختاراً مرة أخرى لتعيده.", FontRole::body,
     24, false, 356, 3},
    {"sorting's tip, largest text",
     "اسحب كل عنصر إلى مجموعة، واجعل كل نوع في مجموعة وحده. تتحقق اللعبة حين تضع العناصر كلها.", FontRole::body, 30,
     false, 360, 4},
    {"the menu's play button", "العب", FontRole::ui, 29.947578, true, 187.566406, 1},
    {"the gift-code button", "🎁 رمز الهدية", FontRole::ui, 22, true, 248, 1},
};

// Where each line starts, in bytes of the text.
std::vector<int> line_starts(PangoLayout* layout) {
  std::vector<int> starts;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next)
    starts.push_back(static_cast<PangoLayoutLine*>(l->data)->start_index);
  return starts;
}

}  // namespace

TEST(BalancedWidth, OneLayoutFindsTheWidthAndTheBreaksTheHalvingSearchFinds) {
  TextLayouts layouts;
  for (const Label& label : kLabels) {
    SCOPED_TRACE(label.what);
    TextStyle style;
    style.text = label.text;
    style.font = label.font;
    style.size = label.size;
    style.bold = label.bold;
    style.right_to_left = true;
    style.wrap = true;
    style.balance = false;  // the label as it wraps at its full width
    style.wrap_width = label.width;
    PangoLayout* full = layouts.get(style);
    ASSERT_EQ(pango_layout_get_line_count(full), label.lines) << "the fixture wraps as its name says";

    PangoLayout* halved = pango_layout_copy(full);
    const BalancedWidth::Found reference = BalancedWidth::by_halving(halved);
    PangoLayout* balanced = pango_layout_copy(full);
    const BalancedWidth::Found found = BalancedWidth::apply(balanced);

    EXPECT_EQ(found.width, reference.width);
    EXPECT_EQ(pango_layout_get_width(balanced), reference.width);
    EXPECT_EQ(line_starts(balanced), line_starts(halved));
    EXPECT_EQ(pango_layout_get_line_count(balanced), label.lines) << "balancing keeps the number of lines";
    if (label.lines > 1) {
      EXPECT_LE(found.width, pango_layout_get_width(full));
      EXPECT_FALSE(found.halved) << "the characters' widths told the width; the search ran instead";
      EXPECT_LE(found.layouts, 2) << "the search took " << reference.layouts;
    } else {
      EXPECT_EQ(found.width, pango_layout_get_width(full)) << "a single line keeps its width";
      EXPECT_EQ(found.layouts, 0);
    }
    g_object_unref(balanced);
    g_object_unref(halved);
  }
}
