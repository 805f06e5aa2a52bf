/*
 * Fills the configuration record: eight colours from the palette that the contrast preference
 * selects, then advert, market and coin product ids from the settings. AdsManger and Purchaser
 * copy their ids in on_start, so a load after that does not change the copies they hold.
 */
#include "game/shell/GameData.h"

#include "engine/app/Log.h"
#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/app/Preferences.h"
#include "engine/resources/Resources.h"
#include "game/shell/Palette.h"

namespace game {

void GameData::load() {
  // The player's high-contrast choice reads the other palette, the same way.
  const Palette p = Palette::load(engine().resources(), engine().preferences().high_contrast() ? Palette::high_contrast
                                                                                                 : Palette::shipped);
  ColorA = p.get("ColorA");
  ColorB = p.get("ColorB");
  ColorC = p.get("ColorC");
  help_panel = p.get("help_panel");
  top_panel = p.get("top_panel");
  select1 = p.get("select1");
  select2 = p.get("select2");
  text_qus_color = p.get("text_qus_color");

  const lumo::Settings& s = engine().settings();
  interstitial_unit_id = s.text("ads.android_interstitial_unit");
  rewarded_unit_id = s.text("ads.android_rewarded_unit");
  android_packege = s.text("market.android_package");
  ios_id = s.text("market.ios_id");
  // Each field's current value is its own fallback, so the id built into the header holds when the
  // settings give none.
  coin_100 = s.text("purchases.coin_100", coin_100);
  coin_250 = s.text("purchases.coin_250", coin_250);
  coin_1000 = s.text("purchases.coin_1000", coin_1000);
}

}  // namespace game
