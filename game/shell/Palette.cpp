#include "game/shell/Palette.h"

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/resources/JsonRecord.h"

using namespace lumo;

namespace game {

namespace {

bool hex_colour(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  for (size_t i = 1; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

Color Palette::get(std::string_view name) const {
  for (const Entry& e : colors)
    if (e.name == name) return e.color;
  log_error("palette: no colour named '" + std::string(name) + "'");
  return Color::white();
}

Palette Palette::built_in() {
  static const std::pair<const char*, const char*> shipped_colours[] = {
      // The configuration's (as the icon generator's are).
      {"ColorA", "#f6b042"}, {"ColorB", "#ef7d57"}, {"ColorC", "#6a4c93"}, {"help_panel", "#fff3da"},
      {"top_panel", "#ffe2b8"}, {"select1", "#ffd166"}, {"select2", "#8ecae6"}, {"text_qus_color", "#2b2d42"},
      // The scenes' right, wrong and letters.
      {"green", "#4cb963"}, {"red", "#e0525b"}, {"black", "#2b2d42"},
      // The chrome's.
      {"backdrop", "#fbf6ec"}, {"ink", "#2b2d42"}, {"soft_ink", "#6c6f86"}, {"card", "#ffffff"},
      {"shade", "#1b1c2bb3"}, {"accent", "#f7a531"}, {"good", "#3fa34d"}, {"calm", "#4a7bd0"},
      {"warn", "#e0525b"}, {"pack_row", "#fff4e0"}, {"pack_outline", "#f3cf8a"}, {"price_tag", "#1f7a3a"},
      {"white", "#ffffff"},
      // The scenes' own fields, cards, marks and panels.
      {"field", "#f4f1ea"}, {"field_edge", "#c9c3b5"}, {"placeholder", "#a29d92"}, {"instagram", "#c13584"},
      {"facebook", "#3b5998"}, {"puzzle_card", "#fffdf8"}, {"card_outline", "#e6dcc8"}, {"empty_word", "#efe8da"},
      {"slot", "#d9cdb8"}, {"revealed", "#1f7a3a"}, {"glass", "#ffffffeb"}, {"price_well", "#00000033"},
      {"hint_letter", "#00ff00"}, {"item_outline", "#e3d9c6"},
      {"well_done", "#2f8f46"}, {"hint_card", "#fff4d6"}, {"hint_card_edge", "#f2c46d"}, {"solved_mark", "#dff3e3"},
      {"earned", "#e8f6ea"}, {"earned_ink", "#1f6b2c"},
      // The colours the found words are shown in, in turn (white letters on them).
      {"found1", "#f94144"}, {"found2", "#f3722c"}, {"found3", "#43aa8b"}, {"found4", "#577590"},
      {"found5", "#9b5de5"}, {"found6", "#f9c74f"},
      // The edge drawn round a control where its face alone would not stand
      // out from what is behind it (none in the shipped look).
      {"edge", "#00000000"}};
  Palette p;
  for (const auto& [name, hex] : shipped_colours) p.colors.push_back({name, Color::hex(hex)});
  return p;
}

Palette Palette::load(Resources& resources, const char* resource) {
  Palette p = built_in();
  const nlohmann::json& j = resources.json(resource);
  if (j.is_null()) return p;  // no file: Resources has said so
  if (j.is_discarded() || !j.is_object()) {
    log_error(std::string("palette '") + resource + "' refused: not a JSON object");
    return p;
  }
  for (Entry& e : p.colors) {
    auto it = j.find(e.name);
    if (it == j.end()) continue;
    if (!it->is_string() || !hex_colour(it->get<std::string>())) {
      log_error(std::string("palette '") + resource + "': '" + e.name + "' must be a colour such as \"#2b2d42\"");
      continue;
    }
    e.color = Color::hex(it->get<std::string>().c_str());
  }
  return p;
}

}  // namespace game
