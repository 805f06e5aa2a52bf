#pragma once
// The configuration record: eight colours authored in
// content/game_data/gamedata.json, every other field fixed or a setting.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class GameData : public lumo::Component {
 public:
  static constexpr const char* resource = "game_data/gamedata";

  int total_step_count = 100;
  lumo::Color ColorA, ColorB, ColorC, help_panel, top_panel, select1, select2, text_qus_color;
  std::string interstitial_unit_id;  // Android units, from the settings
  std::string rewarded_unit_id;
  std::string ios_banner_unit_id, ios_interstitial_unit_id, ios_rewarded_unit_id;  // empty
  std::string coin_100 = "lumo_coin_100";
  std::string coin_250 = "lumo_coin_250";
  std::string coin_1000 = "lumo_coin_1000";
  std::string android_packege;
  std::string ios_id;
  int LearnGame1 = 1, LearnGame2 = 5, LearnGame3 = 0, LearnGame4 = 3, LearnGame5 = 0, LearnGame6 = 9,
      LearnGame7 = 7, LearnGame8 = 19;

  // Reads the colours from the resource and the rest from the settings. A
  // damaged resource keeps the built-in colours, with a log line.
  void load();
  const char* kind() const override { return "game_data"; }
};

}  // namespace game
