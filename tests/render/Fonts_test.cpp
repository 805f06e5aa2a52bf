// The faces a label is drawn with: its role's families in order, then the
// rest as fontconfig sorts them, exactly as when the label named the whole
// list; and the colour emoji face, which Pango measures with digits, no
// longer offers digits of its own.
#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Fonts.h"

using namespace lumo;

namespace {

struct FontMap {
  FontMap() {
    Fonts::use_game_faces();
    map = pango_cairo_font_map_new();
    context = pango_font_map_create_context(map);
  }
  ~FontMap() {
    g_object_unref(context);
    g_object_unref(map);
  }
  PangoFontMap* map;
  PangoContext* context;
};

std::string family_of(PangoFont* font) {
  PangoFontDescription* d = pango_font_describe(font);
  std::string family = pango_font_description_get_family(d);
  pango_font_description_free(d);
  return family;
}

// Every face of the fontset the description opens, best first.
std::vector<std::string> fallback_order(PangoContext* context, const PangoFontDescription* desc) {
  std::vector<std::string> order;
  PangoFontset* set = pango_context_load_fontset(context, desc, pango_language_from_string("ar"));
  pango_fontset_foreach(
      set,
      [](PangoFontset*, PangoFont* font, gpointer out) {
        static_cast<std::vector<std::string>*>(out)->push_back(family_of(font));
        return FALSE;
      },
      &order);
  g_object_unref(set);
  return order;
}

// The family of each run, in logical order.
std::vector<std::string> run_families(PangoContext* context, const PangoFontDescription* desc, const char* text) {
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, text, -1);
  std::vector<std::pair<int, std::string>> runs;
  for (GSList* l = pango_layout_get_line_readonly(layout, 0)->runs; l; l = l->next) {
    const auto* run = static_cast<PangoGlyphItem*>(l->data);
    runs.emplace_back(run->item->offset, family_of(run->item->analysis.font));
  }
  g_object_unref(layout);
  std::sort(runs.begin(), runs.end());
  std::vector<std::string> families;
  for (const auto& [offset, family] : runs) families.push_back(family);
  return families;
}

}  // namespace

TEST(Fonts, ALabelFallsBackThroughTheSameFacesAsItsWholeFamilyList) {
  FontMap fm;
  const Fonts fonts(fm.map);
  for (const FontRole role : {FontRole::ui, FontRole::body}) {
    for (const bool bold : {false, true}) {
      SCOPED_TRACE(fonts.families(role) + (bold ? " bold" : ""));
      PangoFontDescription* label = fonts.describe(role, 23, bold, false);
      PangoFontDescription* listed = pango_font_description_copy(label);
      pango_font_description_set_family(listed, fonts.families(role).c_str());
      const std::vector<std::string> order = fallback_order(fm.context, label);
      ASSERT_FALSE(order.empty());
      EXPECT_EQ(order, fallback_order(fm.context, listed));
      // The role's own first choice leads.
      EXPECT_EQ(fonts.families(role).rfind(order.front(), 0), 0u) << order.front();
      pango_font_description_free(listed);
      pango_font_description_free(label);
    }
  }
}

TEST(Fonts, DigitsComeFromTheLabelsFacesAndEmojiFromTheColourFace) {
  FontMap fm;
  const Fonts fonts(fm.map);
  PangoFontDescription* ui = fonts.describe(FontRole::ui, 22, true, false);
  const std::vector<std::string> gift = run_families(fm.context, ui, "🎁 رمز 100");
  ASSERT_GE(gift.size(), 2u);
  EXPECT_EQ(gift.front(), "Noto Color Emoji");
  for (size_t i = 1; i < gift.size(); ++i) EXPECT_EQ(gift[i], "Lemonada") << i;
  pango_font_description_free(ui);

  // How Pango measures the emoji face: digits in its own family.
  PangoFontDescription* emoji = pango_font_description_from_string("Noto Color Emoji 22px");
  for (const std::string& family : run_families(fm.context, emoji, "0123456789"))
    EXPECT_NE(family, "Noto Color Emoji") << "a digit would be a picture decoded only to measure the face";
  pango_font_description_free(emoji);
}
