// The high-contrast palette and the text sizes. Every text pair of the
// high-contrast palette reads at 4.5:1 at least and every control's edge
// stands at 3:1 from what is behind it, by the WCAG formula; the palette
// maps the shipped colours one to one, so the look can go and come back;
// and the choices repaint what is already shown, at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/shell/Palette.h"
#include "game/shell/Theme.h"
#include "support/GameFixture.h"

namespace {

double channel(float c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(lumo::Color c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }
// A translucent colour as it is seen over what lies under it.
lumo::Color over(lumo::Color top, lumo::Color under) {
  auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}
double contrast(lumo::Color a, lumo::Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

game::Palette high_contrast() {
  lumo::Resources resources(LUMO_CONTENT_DIR);
  return game::Palette::load(resources, game::Palette::high_contrast);
}

TEST(HighContrast, EveryTextReadsAtFourAndAHalfAndEveryEdgeStandsAtThree) {
  const game::Palette p = high_contrast();
  struct Pair {
    const char* front;
    const char* back;
    const char* under = "backdrop";  // what a translucent back is seen over
  };
  auto seen = [&](const Pair& pair) { return over(p.get(pair.back), p.get(pair.under)); };
  // What is written on what, wherever the game writes it.
  const Pair texts[] = {
      {"ink", "card"},       {"ink", "backdrop"},       {"soft_ink", "card"},      {"soft_ink", "backdrop"},
      {"ink", "pack_row"},   {"ink", "top_panel"},      {"ink", "help_panel"},     {"text_qus_color", "top_panel"},
      {"text_qus_color", "backdrop"}, {"black", "select1"}, {"black", "select2"}, {"black", "card"},
      {"white", "good"},     {"white", "calm"},         {"white", "warn"},         {"white", "price_tag"},
      {"white", "green"},    {"white", "red"},          {"white", "black"},        {"white", "ColorA"},
      {"white", "ColorB"},   {"white", "ColorC"},       {"white", "accent"},       {"white", "soft_ink"},
      // The scenes' own: the gift code's field and social buttons, the
      // puzzles' cards and word slots, the menu's panels, a price on a button.
      {"ink", "field"},      {"placeholder", "field"},  {"white", "instagram"},    {"white", "facebook"},
      {"ink", "puzzle_card"}, {"black", "puzzle_card"}, {"text_qus_color", "puzzle_card"},
      {"revealed", "empty_word"}, {"revealed", "puzzle_card"}, {"black", "empty_word"},
      {"ink", "glass"},      {"soft_ink", "glass"},
      {"white", "price_well", "calm"}, {"white", "price_well", "good"}, {"hint_letter", "card"},
      {"white", "found1"},   {"white", "found2"},       {"white", "found3"},       {"white", "found4"},
      {"white", "found5"},   {"white", "found6"},       {"well_done", "backdrop"}, {"well_done", "puzzle_card"},
      {"ink", "hint_card"},  {"soft_ink", "solved_mark"}, {"earned_ink", "earned"},
  };
  for (const Pair& t : texts)
    EXPECT_GE(contrast(p.get(t.front), seen(t)), 4.5) << t.front << " on " << t.back;
  // A control's edge, or its face where it has no edge, against what it stands on.
  const Pair edges[] = {{"edge", "backdrop"}, {"edge", "card"},       {"edge", "top_panel"}, {"edge", "help_panel"},
                        {"good", "backdrop"}, {"calm", "backdrop"},   {"warn", "backdrop"},  {"green", "card"},
                        {"red", "card"},      {"black", "card"},      {"ColorA", "backdrop"}, {"pack_outline", "card"},
                        {"field_edge", "card"}, {"field_edge", "field"}, {"card_outline", "backdrop"},
                        {"card_outline", "puzzle_card"}, {"slot", "empty_word"}, {"edge", "glass"},
                        {"edge", "puzzle_card"}, {"ColorA", "puzzle_card"}, {"item_outline", "backdrop"},
                        {"item_outline", "puzzle_card"}};
  for (const Pair& e : edges)
    EXPECT_GE(contrast(p.get(e.front), seen(e)), 3.0) << e.front << " against " << e.back;
}

TEST(HighContrast, MapsTheShippedColoursOneToOne) {
  const game::Palette shipped = game::Palette::built_in(), high = high_contrast();
  ASSERT_EQ(shipped.colors.size(), high.colors.size());
  for (size_t i = 0; i < shipped.colors.size(); ++i)
    for (size_t j = 0; j < shipped.colors.size(); ++j) {
      const auto &a = shipped.colors[i], &b = shipped.colors[j];
      if (a.name == "edge" || b.name == "edge") continue;
      SCOPED_TRACE(a.name + " and " + b.name);
      // Equal in one, equal in the other: the way there and back is one road.
      EXPECT_EQ(a.color == b.color, high.colors[i].color == high.colors[j].color);
      // A shipped colour is not another name's high-contrast one, so what a
      // scene builds in either can be told apart.
      if (i != j && a.color != b.color) EXPECT_NE(a.color, high.colors[j].color);
    }
}

class LookTest : public lumo::test::GameFixture {
 protected:
  lumo::Color title_colour() { return runner.find("Manger_base/panel_Qut/Card/Title")->get<lumo::Text>()->color; }
  float text_size() { return runner.find("Manger_base/panel_Qut/Card/Text")->get<lumo::Text>()->font_size; }
};

TEST_F(LookTest, TheChoicesRepaintWhatIsShownAndComeBackExactly) {
  run("scene Game1\nframes 2\ntap Manger_base/Settings\nframes 1");
  const lumo::Color shipped_ink = title_colour();
  const float built = text_size();
  const game::Palette high = high_contrast();
  run("tap Manger_base/panel_settings/Card/high_contrast\nframes 1");
  EXPECT_EQ(title_colour(), high.get("ink"));
  EXPECT_EQ(game::theme::ink, high.get("ink")) << "what is built from now on is built high-contrast";
  EXPECT_EQ(runner.find("Manger_base/panel_Qut/Card/No")->get<lumo::Image>()->outline, high.get("edge"));
  // A scene built afterwards takes the look before its first frame.
  run("scene Map\nframes 1");
  EXPECT_EQ(title_colour(), high.get("ink"));
  const struct {
    const char* button;
    float scale;
  } sizes[] = {{"text_size_large", 1.25f}, {"text_size_larger", 1.5f}, {"text_size_normal", 1.0f}};
  for (const auto& s : sizes) {
    run(std::string("tap Manger_base/panel_settings/Card/") + s.button + "\nframes 1");
    EXPECT_FLOAT_EQ(text_size(), built * s.scale) << s.button;
  }
  run("tap Manger_base/panel_settings/Card/high_contrast\nframes 1");
  EXPECT_EQ(title_colour(), shipped_ink);
  EXPECT_EQ(runner.find("Manger_base/panel_Qut/Card/No")->get<lumo::Image>()->outline_width, 0.0f);
}

}  // namespace
