/*
 * Builds a HouseCards from JSON text by laying the file's values over the struct's defaults.
 * parse() reads strings through text_of() and cards through card_of(), which turn a missing or
 * mistyped member into an empty result that the caller skips.
 */
#include "engine/services/HouseCards.h"

#include <nlohmann/json.hpp>

namespace lumo {

namespace {

std::string text_of(const nlohmann::json& j, const char* name) {
  const auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The picture may be empty; a card without a title or a text is dropped.
std::optional<HouseCard> card_of(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  HouseCard c{text_of(j, "picture"), text_of(j, "title"), text_of(j, "text")};
  if (c.title.empty() || c.text.empty()) return std::nullopt;
  return c;
}

}  // namespace

std::optional<HouseCards> HouseCards::parse(const std::string& json, std::string& why) {
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  HouseCards cards;
  if (const auto look = j.find("look"); look != j.end() && look->is_object()) {
    // Each name is paired with a pointer into cards, so the assignment below lands in the result
    // itself.
    for (auto [name, color] : {std::pair{"top", &cards.top}, std::pair{"middle", &cards.middle},
                               std::pair{"bottom", &cards.bottom}, std::pair{"card", &cards.card},
                               std::pair{"ink", &cards.ink}, std::pair{"soft_ink", &cards.soft_ink},
                               std::pair{"accent", &cards.accent}, std::pair{"art", &cards.art}}) {
      const std::string hex = text_of(*look, name);
      if (!hex.empty()) *color = Color::hex(hex.c_str());
    }
  }
  if (const auto tips = j.find("tips"); tips != j.end() && tips->is_array())
    for (const auto& t : *tips)
      if (auto c = card_of(t)) cards.tips.push_back(*c);
  if (cards.tips.empty()) {
    why = "no tip with a title and a text";
    return std::nullopt;
  }
  // Replaced whole or not at all: a rewarded card lacking its text leaves the default title and
  // picture too.
  if (const auto r = j.find("rewarded"); r != j.end())
    if (auto c = card_of(*r)) cards.rewarded = *c;
  return cards;
}

}  // namespace lumo
