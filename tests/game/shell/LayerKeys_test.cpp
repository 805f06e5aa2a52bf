// Where Escape and Enter go, for every dialog of the shell and every kind of
// scene: the topmost layer first (the store's confirm sheet over the coin
// shop over the quit panel), the scene's back rule only with nothing open,
// and Enter never on a button that leaves the game. Then the focus ring:
// Tab stays inside the top layer, Enter and Space press what it shows.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "game/services/CoinsCode.h"
#include "game/shell/LayerKeys.h"
#include "game/shell/Manger_base.h"
#include "support/GameFixture.h"

using namespace lumo;

namespace {

class LayerKeysTest : public test::GameFixture {
 protected:
  void open(const std::string& what) {
    if (what.rfind("tap ", 0) == 0) return run(what);
    Node* n = runner.find(what);
    ASSERT_TRUE(n) << what;
    n->set_active(true);
    run("frames 1");
  }
  // Every layer a key could reach, whether it shows.
  std::vector<std::string> showing() {
    static const char* const panels[] = {
        "Manger_base/panel_Qut",          "Manger_base/panel_Review",     "Manger_base/won_panel",
        "Manger_base/panel_no_video",     "Manger_base/panel_loading",    "Manger_base/panel_not_saved",
        "Manger_base/panel_store",        "CoinsManger/panel_buy_coins",  "CoinsCode/coins_code_panel",
        "StoreSheet"};
    std::vector<std::string> out;
    for (const char* p : panels)
      if (Node* n = runner.find(p); n && n->active_in_tree() && !n->destroy_pending()) out.push_back(p);
    return out;
  }
};

TEST_F(LayerKeysTest, EscapeAndEnterGoToTheTopmostLayerFirst) {
  const std::string qut = "Manger_base/panel_Qut", review = "Manger_base/panel_Review",
                    buy = "CoinsManger/panel_buy_coins", code = "CoinsCode/coins_code_panel";
  const std::string tap_pack = "tap CoinsManger/panel_buy_coins/Card/pack_100";
  struct Case {
    const char* platform;
    const char* scene;
    std::vector<std::string> open;  // bottom to top
    const char* key;
    std::vector<std::string> showing_after;
    const char* scene_after;
    bool quits;
  };
  const Case cases[] = {
      // Nothing open: the scene's back rule (quitting, last below).
      {"android", "Map", {}, "back", {}, "Main", false},
      {"android", "Game4", {}, "back", {qut}, "Game4", false},
      {"ios", "Game4", {}, "back", {}, "Game4", false},
      // The coin shop and the gift-code panel on the menu close; the game stays.
      {"android", "Main", {buy}, "back", {}, "Main", false},
      {"android", "Main", {code}, "back", {}, "Main", false},
      // On the map the dialog closes and the map stays; on every platform.
      {"android", "Map", {buy}, "back", {}, "Map", false},
      {"android", "Map", {review}, "back", {}, "Map", false},
      {"ios", "Map", {review}, "back", {}, "Map", false},
      {"osx", "Main", {buy}, "back", {}, "Main", false},
      // Enter on the rating prompt is "later": no store page, no step started.
      {"android", "Map", {review}, "enter", {}, "Map", false},
      // In a puzzle: the purchase sheet goes first, then the shop, then the quit panel.
      {"android", "Game4", {buy, tap_pack}, "back", {buy}, "Game4", false},
      {"android", "Game4", {qut, buy, tap_pack}, "back", {qut, buy}, "Game4", false},
      {"android", "Game4", {buy, tap_pack}, "enter", {buy}, "Game4", false},  // a stray Enter buys nothing
      {"android", "Game4", {qut, buy}, "back", {qut}, "Game4", false},
      // The quit panel: Escape and Enter both mean "stay".
      {"android", "Game4", {qut}, "back", {}, "Game4", false},
      {"android", "Game4", {qut}, "enter", {}, "Game4", false},
      // Notices close on either key; the win panel's only road is the map.
      {"android", "Game4", {"Manger_base/panel_no_video"}, "back", {}, "Game4", false},
      {"android", "Game4", {"Manger_base/panel_no_video"}, "enter", {}, "Game4", false},
      {"android", "Main", {"Manger_base/panel_store"}, "enter", {}, "Main", false},
      {"android", "Game4", {"Manger_base/panel_not_saved"}, "back", {}, "Game4", false},
      {"android", "Game4", {"Manger_base/won_panel"}, "back", {}, "Map", false},
      {"android", "Game4", {"Manger_base/won_panel"}, "enter", {}, "Map", false},
      // The loading card goes by itself; nothing under it hears the key.
      {"android", "Game4", {"Manger_base/panel_loading"}, "back", {"Manger_base/panel_loading"}, "Game4", false},
      {"android", "Main", {"Manger_base/panel_loading"}, "back", {"Manger_base/panel_loading"}, "Main", false},
      {"android", "Main", {}, "back", {}, "Main", true},
  };
  for (const Case& c : cases) {
    std::string trace = std::string(c.platform) + " " + c.scene;
    for (const auto& o : c.open) trace += " / " + o;
    SCOPED_TRACE(trace + " / key " + c.key);
    run(std::string("set platform ") + c.platform + "\nscene " + c.scene);
    game::build_coins_code_panel(engine);
    run("frames 1");
    for (const auto& o : c.open) open(o);
    const size_t urls = engine.app().opened_urls().size();
    run(std::string("key ") + c.key + "\nframes 2");
    EXPECT_EQ(showing(), c.showing_after);
    EXPECT_EQ(engine.active_scene(), c.scene_after);
    EXPECT_EQ(engine.app().quit_requested(), c.quits);
    EXPECT_EQ(engine.app().opened_urls().size(), urls) << "a key left the game for a link";
    // Close what stayed, for the next case.
    for (const auto& p : showing()) {
      if (p == "StoreSheet")
        run("tap StoreSheet/Card/Cancel");
      else if (Node* n = runner.find(p))
        n->set_active(false);
    }
    run("frames 1");
  }
}

}  // namespace
