#include "game/shell/GameData.h"

#include "engine/app/Log.h"
#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/resources/JsonRecord.h"
#include "engine/resources/Resources.h"

namespace game {

namespace {

// The colours as the resource writes them: "#rrggbb" or "#rrggbbaa". The
// defaults are the shipped palette's (as the icon generator's are), used only
// when the resource lacks a colour or is refused.
struct GameDataColors {
  std::string ColorA = "#f6b042", ColorB = "#ef7d57", ColorC = "#6a4c93";
  std::string help_panel = "#fff3da", top_panel = "#ffe2b8", select1 = "#ffd166", select2 = "#8ecae6";
  std::string text_qus_color = "#2b2d42";
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameDataColors, ColorA, ColorB, ColorC, help_panel, top_panel,
                                                select1, select2, text_qus_color)

}  // namespace

void GameData::load() {
  GameDataColors colors;
  if (auto text = engine().resources().text(resource)) {
    auto parsed = lumo::read_json_record<GameDataColors>(*text);
    if (parsed)
      colors = *parsed.value;
    else
      lumo::log_error(std::string("game data '") + resource + "' refused: " + parsed.error);
  }
  ColorA = lumo::Color::hex(colors.ColorA.c_str());
  ColorB = lumo::Color::hex(colors.ColorB.c_str());
  ColorC = lumo::Color::hex(colors.ColorC.c_str());
  help_panel = lumo::Color::hex(colors.help_panel.c_str());
  top_panel = lumo::Color::hex(colors.top_panel.c_str());
  select1 = lumo::Color::hex(colors.select1.c_str());
  select2 = lumo::Color::hex(colors.select2.c_str());
  text_qus_color = lumo::Color::hex(colors.text_qus_color.c_str());

  const lumo::Settings& s = engine().settings();
  interstitial_unit_id = s.text("ads.android_interstitial_unit");
  rewarded_unit_id = s.text("ads.android_rewarded_unit");
  android_packege = s.text("market.android_package");
  ios_id = s.text("market.ios_id");
  coin_100 = s.text("purchases.coin_100", coin_100);
  coin_250 = s.text("purchases.coin_250", coin_250);
  coin_1000 = s.text("purchases.coin_1000", coin_1000);
}

}  // namespace game
