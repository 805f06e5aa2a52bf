// The settings panel: opened by the gear in the top row and by F2, a dialog
// like the others; each choice takes effect at once, shows its state in
// words, stays in step with the speaker, and outlives a restart and the
// wipe after a step, because it lives in the preferences, not the store.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/app/Preferences.h"
#include "engine/widgets/Text.h"
#include "game/shell/Dialog.h"
#include "game/shell/SavedState.h"
#include "game/shell/SettingsPanel.h"
#include "game/shell/Theme.h"
#include "support/GameFixture.h"

namespace fs = std::filesystem;
using game::SettingsPanel;

namespace {

constexpr const char* kPanel = "Manger_base/panel_settings";
constexpr const char* kCard = "Manger_base/panel_settings/Card/";

class SettingsPanelTest : public lumo::test::GameFixture {
 protected:
  std::string shown(const std::string& row) {
    return runner.find(std::string(kCard) + row + "/Label")->get<lumo::Text>()->text;
  }
};

TEST_F(SettingsPanelTest, TheGearAndF2OpenOnePanelThatIsADialog) {
  for (const char* scene : {"Main", "Map", "Game1", "Game8"}) {
    SCOPED_TRACE(scene);
    run(std::string("scene ") + scene + "\nframes 2\ntap Manger_base/Settings\nframes 1");
    run(std::string("expect active ") + kPanel + " true");
    ASSERT_NE(game::Dialog::top(), nullptr);
    EXPECT_EQ(&game::Dialog::top()->node(), runner.find(kPanel)) << "the top dialog: it takes every tap";
    run(std::string("tap ") + kCard + "Close\nexpect active " + kPanel + " false\nkey settings\nexpect active " + kPanel +
        " true\nkey enter\nexpect active " + kPanel + " false");
  }
  // Over another dialog it does not open: that one has the player's attention.
  run("tap Manger_base/panel_price_follow\nscene Game1\nframes 2");
  runner.find("Manger_base/panel_Qut")->set_active(true);
  run(std::string("key settings\nexpect active ") + kPanel + " false");
}

TEST_F(SettingsPanelTest, EachChoiceTakesEffectAtOnceAndSaysSoInWords) {
  run(std::string("scene Main\nframes 2\ntap Manger_base/Settings\nframes 1"));
  struct Row {
    const char* node;
    SettingsPanel::Switch which;
  };
  const Row rows[] = {{"sound", SettingsPanel::Switch::sound},
                      {"fullscreen", SettingsPanel::Switch::fullscreen},
                      {"high_contrast", SettingsPanel::Switch::high_contrast},
                      {"less_motion", SettingsPanel::Switch::less_motion}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.node);
    const bool before = SettingsPanel::is_on(r.which);
    EXPECT_EQ(shown(r.node), before ? SettingsPanel::kOn : SettingsPanel::kOff);
    run(std::string("tap ") + kCard + r.node + "\nframes 1");
    EXPECT_EQ(SettingsPanel::is_on(r.which), !before);
    EXPECT_EQ(shown(r.node), !before ? SettingsPanel::kOn : SettingsPanel::kOff);
  }
  EXPECT_FALSE(engine.sound_on());
  EXPECT_TRUE(engine.fullscreen());
  EXPECT_TRUE(engine.preferences().high_contrast());
  EXPECT_TRUE(engine.preferences().less_motion());
  run(std::string("tap ") + kCard + "text_size_larger\nframes 1");
  EXPECT_EQ(engine.preferences().text_size(), lumo::TextSize::larger);
  // The speaker (and M, which flips the same switch) and the panel agree.
  engine.set_sound_on(true);
  run("frames 1");
  EXPECT_EQ(shown("sound"), SettingsPanel::kOn);
  for (const char* key : {"sound", "fullscreen", "high_contrast", "less_motion", "text_size"})
    EXPECT_FALSE(store().has(key)) << key << " is no part of the saved game";
}

fs::path temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "lumo_settings_XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// One run of the game on a data folder: the script, then what the panel shows.
std::vector<std::string> run_game(const fs::path& dir, const std::string& script) {
  lumo::EngineConfig c = lumo::test::test_config();
  c.data_dir = dir;
  lumo::Engine engine(c);
  engine.register_scene("Main", [](lumo::Engine& e) {
    game::build_shell(e);
    e.create_root("Main");
  });
  std::ostringstream out, err;
  lumo::ScriptRunner runner(engine, out, err);
  EXPECT_EQ(runner.run_text("scene Main\nframes 2\ntap Manger_base/Settings\nframes 1\n" + script, "test"), 0)
      << err.str();
  std::vector<std::string> seen;
  for (const char* row : {"sound", "fullscreen", "high_contrast", "less_motion"})
    seen.push_back(runner.find(std::string(kCard) + row + "/Label")->get<lumo::Text>()->text);
  seen.push_back(lumo::text_size_name(engine.preferences().text_size()));
  return seen;
}

TEST(SettingsAcrossRuns, EveryChoiceSurvivesARestartAndTheStepWipe) {
  const fs::path dir = temp_dir();
  std::string taps;
  for (const char* row : {"sound", "fullscreen", "high_contrast", "less_motion", "text_size_large"})
    taps += std::string("tap ") + kCard + row + "\nframes 1\n";
  const std::vector<std::string> chosen = {SettingsPanel::kOff, SettingsPanel::kOn, SettingsPanel::kOn,
                                           SettingsPanel::kOn, "large"};
  EXPECT_EQ(run_game(dir, taps), chosen);
  {
    lumo::Store store(dir / "lumo.db");
    game::saved::wipe_keeping_progress(store, 2);  // what winning a step does to the saved game
  }
  EXPECT_EQ(run_game(dir, ""), chosen);
  fs::remove_all(dir);
  // The shipped look comes back for the next game, whatever this one chose.
  EXPECT_EQ(game::theme::ink, lumo::Color::hex("#2b2d42"));
}

}  // namespace
