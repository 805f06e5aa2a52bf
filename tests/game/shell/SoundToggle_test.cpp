// The speaker in the top row: it switches the sound, shows its state on
// every scene, and the choice outlives a restart and the wipe after a step,
// because it lives in the player's preferences, not in the game's store.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/widgets/Text.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundToggle.h"
#include "support/GameFixture.h"

namespace fs = std::filesystem;

namespace {

lumo::EngineConfig with_data_dir(const fs::path& dir) {
  lumo::EngineConfig c = lumo::test::test_config();
  c.data_dir = dir;
  return c;
}

class SoundToggleTest : public lumo::test::GameFixture {
 protected:
  explicit SoundToggleTest(lumo::EngineConfig c = lumo::test::test_config()) : GameFixture(std::move(c)) {}
  std::string icon() { return runner.find("Manger_base/Sound/Icon")->get<lumo::Text>()->text; }
};

TEST_F(SoundToggleTest, SwitchesTheSoundAndShowsIt) {
  run("scene Main\nframes 2");
  EXPECT_EQ(icon(), game::SoundToggle::kOn);
  run("tap Manger_base/Sound\nframes 1");
  EXPECT_FALSE(engine.sound_on());
  EXPECT_EQ(icon(), game::SoundToggle::kOff);
  const size_t before = cues().size();
  run("tap Manger_base/panel_price_follow\nscene Game1\nframes 2\nexpect active Manger_base/Sound true");
  EXPECT_EQ(cues().size(), before) << "no cue starts while the sound is off";
  EXPECT_EQ(icon(), game::SoundToggle::kOff) << "the puzzle's top row shows the same switch";
  EXPECT_FALSE(store().has("sound")) << "the switch is not part of the saved game";
  engine.set_sound_on(true);  // as the M key does
  run("frames 1");
  EXPECT_EQ(icon(), game::SoundToggle::kOn);
}

fs::path temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "lumo_sound_XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// One run of the game on a data folder: the script, then what the speaker shows.
std::string run_game(const fs::path& dir, const std::string& script) {
  lumo::Engine engine(with_data_dir(dir));
  engine.register_scene("Main", [](lumo::Engine& e) {
    game::build_shell(e);
    e.create_root("Main");
  });
  std::ostringstream out, err;
  lumo::ScriptRunner runner(engine, out, err);
  EXPECT_EQ(runner.run_text(script, "test"), 0) << err.str();
  return runner.find("Manger_base/Sound/Icon")->get<lumo::Text>()->text;
}

TEST(SoundToggleAcrossRuns, SurvivesARestartAndTheStepWipe) {
  const fs::path dir = temp_dir();
  EXPECT_EQ(run_game(dir, "scene Main\nframes 2\ntap Manger_base/Sound\nframes 1"), game::SoundToggle::kOff);
  {
    lumo::Store store(dir / "lumo.db");
    game::saved::wipe_keeping_progress(store, 2);  // what winning a step does to the saved game
  }
  EXPECT_EQ(run_game(dir, "scene Main\nframes 2"), game::SoundToggle::kOff);
  fs::remove_all(dir);
}

}  // namespace
