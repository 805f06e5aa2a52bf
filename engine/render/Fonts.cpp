#include "engine/render/Fonts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "engine/app/Log.h"

namespace lumo {

namespace {

struct RoleFamilies {
  FontRole role;
  const char* name;
  std::array<const char*, 4> families;  // best first; nullptr ends the list early
};

// Lemonada is round and friendly, which suits buttons, titles and letter squares;
// Naskh reads best in longer clues. The Kufi and Sans faces stand in on systems that
// lack the first choice. Colour emoji need no entry: fontconfig falls back to
// Noto Color Emoji by itself, and naming it here would make Pango take the
// digits from the emoji font too (it has keycap digits).
constexpr RoleFamilies kTable[] = {
    {FontRole::ui, "ui", {"Lemonada", "Noto Kufi Arabic", "Noto Sans Arabic", "DejaVu Sans"}},
    {FontRole::body, "body", {"Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans", nullptr}},
};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

std::set<std::string> installed_families(PangoFontMap* font_map) {
  std::set<std::string> names;
  PangoFontFamily** list = nullptr;
  int n = 0;
  pango_font_map_list_families(font_map, &list, &n);
  for (int i = 0; i < n; ++i) names.insert(lower(pango_font_family_get_name(list[i])));
  g_free(list);
  return names;
}

}  // namespace

Fonts::Fonts(PangoFontMap* font_map) {
  const std::set<std::string> installed = installed_families(font_map);
  for (const RoleFamilies& entry : kTable) {
    const int i = slot(entry.role);
    std::string& chosen = families_[i];
    for (const char* family : entry.families) {
      if (!family || !installed.count(lower(family))) continue;
      if (!chosen.empty()) chosen += ',';
      chosen += family;
    }
    if (chosen.empty()) {
      log_warning(std::string("fonts: no family for the ") + entry.name + " role is installed; using sans-serif");
      chosen = "sans-serif";
    } else if (chosen.rfind(entry.families[0], 0) != 0) {
      log_warning(std::string("fonts: ") + entry.families[0] + " is not installed; the " + entry.name +
                  " role uses " + chosen);
    }
    base_[i] = pango_font_description_new();
    pango_font_description_set_family(base_[i], chosen.c_str());
  }
}

Fonts::~Fonts() {
  for (PangoFontDescription* d : base_)
    if (d) pango_font_description_free(d);
}

int Fonts::slot(FontRole role) {
  // A role added to Text.h before it gets a row here draws in the ui faces.
  const int i = int(role);
  return i >= 0 && i < kRoles ? i : int(FontRole::ui);
}

const std::string& Fonts::families(FontRole role) const { return families_[slot(role)]; }

PangoFontDescription* Fonts::describe(FontRole role, double pixels, bool bold, bool italic) const {
  PangoFontDescription* d = pango_font_description_copy(base_[slot(role)]);
  pango_font_description_set_absolute_size(d, std::max(1.0, pixels) * PANGO_SCALE);
  pango_font_description_set_weight(d, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

}  // namespace lumo
