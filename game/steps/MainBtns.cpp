/*
 * Carries out the menu's actions: loading the map, opening the code panel, sharing the app and
 * opening social and store pages. Addresses are put together from settings texts and, for this
 * app's own page, from the ids in Manger_base; is_ios() picks between the two forms of a link. The
 * scene builder must fill the two panel refs before on_start(), which shows the panels to a player
 * who is far enough on.
 */
#include "game/steps/MainBtns.h"

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/services/ShareSheet.h"
#include "engine/store/Store.h"
#include "engine/widgets/InputField.h"
#include "game/services/CoinsCode.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"

using namespace lumo;

namespace game {

namespace {

void click() {
  play_cue(&SoundsManger::clickSquare);
}

std::string setting(const char* key) { return lumo::engine().settings().text(key); }

// The social links: the click cue, then the web page on iOS and the app link elsewhere.
void open_social(const std::string& ios_web_page, const std::string& app_link) {
  click();
  App& app = lumo::engine().app();
  app.open_url(app.is_ios() ? ios_web_page : app_link);
}

}  // namespace

void MainBtns::on_start() {
  // A saved step of 5 leaves both panels hidden as they were built; 6 shows them.
  if (engine().store().get_int(saved::step, saved::default_step) < panels_from_step) return;
  if (engine().active_scene() != "Main") return;
  if (Node* p = panel_my_game.get()) p->set_active(true);
  if (Node* p = panel_share_game.get()) p->set_active(true);
}

void MainBtns::btn_star_play() {
  engine().load_scene("Map");
  click();
}

void MainBtns::goToFacebookGroup() {
  open_social("https://" + setting("links.facebook_web_host") + "/groups/" + setting("social.facebook_group"),
              "fb://group/" + setting("social.facebook_group"));
}

void MainBtns::goToInstagram() {
  const std::string account = setting("social.instagram_account");
  open_social("https://" + setting("links.instagram_web_host") + "/" + account, "instagram://user?username=" + account);
}

void MainBtns::goToFacebook() {
  // This web address comes whole from the settings, while the group's and Instagram's are joined
  // from a host and a name.
  open_social(setting("social.facebook_page_web"), "fb://page/" + setting("social.facebook_page"));
}

void MainBtns::Open_Code_panel() {
  // The panel belongs to CoinsCode; with none in the engine the press does nothing.
  CoinsCode* code = engine().find_one<CoinsCode>();
  if (!code) return;
  if (Node* p = code->coins_code_panel.get()) p->set_active(true);
  // The field takes the keyboard at once: the player came here to type.
  if (InputField* field = code->inputField.get()) engine().events().set_focus(field);
}

void MainBtns::try_my_game(int id) {
  click();
  // Ids 0 to 2 match the menu's three game buttons. The click has already sounded for an id turned
  // away here.
  if (id < 0 || id > 2) return;
  App& app = engine().app();
  if (app.is_ios()) {
    // Every entry opens the same App Store page on iOS.
    app.open_url("itms-apps://" + setting("market.app_store_host") + "/us/app/" + setting("other_games.ios_id"));
    return;
  }
  const std::vector<std::string> packages = engine().settings().text_list("other_games.android_packages");
  // The settings may list fewer packages than there are buttons: with two packages, id 2 is logged
  // and opens nothing. The cast is sound because negative ids have already returned.
  if (size_t(id) >= packages.size()) {
    log_error("other game " + std::to_string(id) + " has no package in the settings");
    return;
  }
  app.open_url("market://details?id=" + packages[size_t(id)]);
}

void MainBtns::goToStore() {
  const Manger_base* base = Manger_base::instance;
  // Manger_base holds the app's store ids, so without it there is no address to build.
  if (!base) return;
  App& app = engine().app();
  if (app.is_ios())
    app.open_url("itms-apps://" + setting("market.app_store_host") + "/us/app/" + base->ios_id);
  else
    app.open_url("market://details?id=" + base->android_packege);
}

void MainBtns::shareGame() {
  click();
  const Manger_base* base = Manger_base::instance;
  if (!base) return;
  std::string link;
  // Both branches give a web address, not the store-app links of goToStore(), because the person
  // who receives it may open it on another kind of device.
  if (engine().app().is_ios())
    link = "https://" + setting("market.app_store_host") + "/app/" + base->ios_id;
  else
    link = "https://" + setting("links.play_store_web_host") + "/store/apps/details?id=" + base->android_packege;
  engine().share().share(link, share_title, share_subject, share_text);
}

}  // namespace game
