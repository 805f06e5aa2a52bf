// The player's preferences: their own file in the data folder, kept across
// starts and untouched by the game's store; a damaged file is reported once
// and the game starts with the defaults; sound off means no cue starts.
#include "engine/app/Preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Log.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"

namespace fs = std::filesystem;

namespace {

fs::path temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "lumo_prefs_XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

int warnings_about(const std::string& what) {
  int n = 0;
  for (const std::string& line : lumo::Log::get().lines())
    if (line.find("preferences") != std::string::npos && line.find(what) != std::string::npos) ++n;
  return n;
}

TEST(Preferences, SurviveARestartAndTheStoreBeingWiped) {
  const fs::path dir = temp_dir();
  lumo::EngineConfig config;
  config.data_dir = dir;
  {
    lumo::Engine engine(config);
    EXPECT_TRUE(engine.sound_on());
    engine.set_sound_on(false);
    engine.preferences().set_window({10, 20, 300, 650, true});
    engine.store().set_int("coins", 7);
    engine.store().delete_all();  // what the game does after each step, but four keys
  }
  {
    lumo::Engine engine(config);
    EXPECT_FALSE(engine.sound_on());
    ASSERT_TRUE(engine.preferences().window().has_value());
    EXPECT_EQ(engine.preferences().window()->w, 300);
    EXPECT_TRUE(engine.preferences().window()->fullscreen);
  }
  fs::remove_all(dir);
}

TEST(Preferences, ADamagedFileIsReportedOnceAndReplacedByTheDefaults) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: a folder in the file's place
    const char* said;
  };
  const Case cases[] = {
      {"not JSON", "{\"sound\": fal", "is damaged"},
      {"not an object", "[true]", "is damaged"},
      {"not a regular file", nullptr, "is not a small regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = temp_dir();
    const fs::path file = dir / "preferences.json";
    if (c.text)
      std::ofstream(file) << c.text;
    else
      fs::create_directories(file);
    lumo::Log::get().clear();
    lumo::Preferences prefs(file);
    EXPECT_TRUE(prefs.sound());
    EXPECT_FALSE(prefs.window().has_value());
    EXPECT_EQ(warnings_about(c.said), 1);
    prefs.set_sound(false);  // a good file takes the damaged one's place, or a warning says why not
    if (c.text) {
      EXPECT_FALSE(lumo::Preferences(file).sound());
    }
    fs::remove_all(dir);
  }
  // Values of the wrong kind keep their defaults, quietly.
  const fs::path dir = temp_dir();
  std::ofstream(dir / "preferences.json") << R"({"sound": "off", "window": {"x": 1, "y": 2, "w": -5, "h": 9}})";
  lumo::Preferences prefs(dir / "preferences.json");
  EXPECT_TRUE(prefs.sound());
  EXPECT_FALSE(prefs.window().has_value());
  fs::remove_all(dir);
}

TEST(Preferences, TheChoicesByNameAreKeptAndWrongOnesRefused) {
  const fs::path dir = temp_dir();
  const fs::path file = dir / "preferences.json";
  {
    lumo::Preferences prefs(file);
    for (const auto& [name, value] : {std::pair{"fullscreen", "on"}, {"text_size", "larger"},
                                      {"high_contrast", "true"}, {"less_motion", "on"}, {"sound", "off"}})
      EXPECT_EQ(prefs.set_from_text(name, value), "") << name;
  }
  lumo::Preferences kept(file);
  EXPECT_TRUE(kept.fullscreen());
  EXPECT_EQ(kept.text_size(), lumo::TextSize::larger);
  EXPECT_TRUE(kept.high_contrast());
  EXPECT_TRUE(kept.less_motion());
  EXPECT_FALSE(kept.sound());
  // Full screen chosen without a place is no place: the window still picks its own.
  EXPECT_FALSE(kept.window().has_value());
  struct Wrong {
    const char* name;
    const char* value;
    const char* said;
  };
  const Wrong wrongs[] = {{"text_size", "huge", "normal, large or larger"},
                          {"less_motion", "yes", "on or off"},
                          {"colour", "on", "no choice is named 'colour'"}};
  for (const Wrong& w : wrongs) {
    const std::string said = kept.set_from_text(w.name, w.value);
    EXPECT_NE(said.find(w.said), std::string::npos) << said;
  }
  EXPECT_EQ(lumo::Preferences(file).text_size(), lumo::TextSize::larger) << "a refusal changes nothing";
  // Values of the wrong kind in the file keep their defaults.
  std::ofstream(file) << R"({"text_size": "giant", "high_contrast": 1, "less_motion": "on"})";
  lumo::Preferences odd(file);
  EXPECT_EQ(odd.text_size(), lumo::TextSize::normal);
  EXPECT_FALSE(odd.high_contrast());
  EXPECT_FALSE(odd.less_motion());
  fs::remove_all(dir);
}

TEST(Preferences, SoundOffStartsNoCue) {
  lumo::Engine engine;
  lumo::Node& root = engine.create_root("Sounds");
  auto& player = root.add<lumo::SoundPlayer>();
  lumo::AudioClip clip;
  clip.path = "sounds/click_btn";
  player.play_one_shot(clip);
  ASSERT_EQ(player.history().size(), 1u);
  engine.set_sound_on(false);
  player.play_one_shot(clip);
  EXPECT_EQ(player.history().size(), 1u) << "nothing starts while the sound is off";
  engine.set_sound_on(true);
  player.play_one_shot(clip);
  EXPECT_EQ(player.history().size(), 2u);
}

}  // namespace
