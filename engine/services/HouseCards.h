#pragma once
// What the desktop's advert stand-in shows. A desktop game has no advertising
// network, so the "advert" a player sees is one of the game's own cards: a tip
// about the game for the full-screen advert, a short thank-you card for the
// rewarded video. The cards and their colours are content (a JSON file named
// by the setting ads.house_cards), so the engine stays free of the game.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lumo {

struct HouseCard {
  std::string picture;  // an emoji drawn large at the top of the card
  std::string title;
  std::string text;
};

struct HouseCards {
  // The look: the screen's top-to-bottom blend behind the card, the card,
  // its text, its badge and the round behind its picture.
  Color top = Color::hex("#f6b042");
  Color middle = Color::hex("#ef7d57");
  Color bottom = Color::hex("#6a4c93");
  Color card = Color::white();
  Color ink = Color::hex("#2b2d42");
  Color soft_ink = Color::hex("#6c6f86");
  Color accent = Color::hex("#f7a531");
  Color art = Color::hex("#fff4e0");
  std::vector<HouseCard> tips;  // one is chosen for every full-screen advert
  HouseCard rewarded{"🎁", "مكافأتك في الطريق", "انتظر حتى ينتهي العد لتحصل على مساعدتك"};

  // Reads the JSON text; what is missing keeps its default, and a text that
  // is no JSON object, or holds no tip, gives nothing (the reason in `why`).
  static std::optional<HouseCards> parse(const std::string& json, std::string& why);
};

}  // namespace lumo
