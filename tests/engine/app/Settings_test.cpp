#include "engine/app/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <variant>

#include "engine/app/Log.h"

using lumo::Settings;

namespace {

constexpr const char* kDefaults = R"(
[app]
platform = "android"
display_name = "لومو"
target_frame_rate = 30
volume = 0.5
fullscreen = false

[ads]
units = ["a1", "a2"]
)";

using Value = std::variant<std::string, long long, double, bool, std::vector<std::string>>;

Value read(const Settings& s, const std::string& key, const Value& like) {
  if (std::holds_alternative<std::string>(like)) return s.text(key, "?");
  if (std::holds_alternative<long long>(like)) return s.integer(key, -1);
  if (std::holds_alternative<double>(like)) return s.number(key, -1);
  if (std::holds_alternative<bool>(like)) return s.flag(key, false);
  return s.text_list(key);
}

struct Case {
  const char* name;
  std::string user;
  std::vector<std::pair<std::string, std::string>> flags;
  std::string key;
  Value expected;
  const char* problem;  // part of the one problem reported, or nullptr for none
};

TEST(Settings, OverridesAreCheckedAgainstTheDeclaredKeys) {
  using L = long long;
  using List = std::vector<std::string>;
  const Case cases[] = {
      {"defaults alone", "", {}, "app.target_frame_rate", L(30), nullptr},
      {"user override", "[app]\ntarget_frame_rate = 60", {}, "app.target_frame_rate", L(60), nullptr},
      {"dotted user key", "app.display_name = \"x\"", {}, "app.display_name", std::string("x"), nullptr},
      {"unknown key", "[app]\nframe_rate = 60", {}, "app.target_frame_rate", L(30),
       "user settings:2: unknown setting 'app.frame_rate'"},
      {"unknown section", "[nope]\nx = 1", {}, "app.target_frame_rate", L(30), "unknown setting 'nope'"},
      {"text for an integer", "[app]\ntarget_frame_rate = \"fast\"", {}, "app.target_frame_rate", L(30),
       "'app.target_frame_rate' must be an integer, not a text"},
      {"fraction for an integer", "[app]\ntarget_frame_rate = 29.97", {}, "app.target_frame_rate", L(30),
       "must be an integer, not a number"},
      {"integer for a number", "[app]\nvolume = 1", {}, "app.volume", 1.0, nullptr},
      {"value for a section", "app = 3", {}, "app.target_frame_rate", L(30), "'app' must be a section"},
      {"list of texts", "[ads]\nunits = [\"x\"]", {}, "ads.units", List{"x"}, nullptr},
      {"list of the wrong elements", "[ads]\nunits = [\"x\", 2]", {}, "ads.units", List{"a1", "a2"},
       "the elements of 'ads.units' must be a text"},
      {"malformed file is ignored whole", "[app]\ntarget_frame_rate = 60\nplatform = \n", {},
       "app.target_frame_rate", L(30), "user settings:3"},
      {"known platform", "[app]\nplatform = \"ios\"", {}, "app.platform", std::string("ios"), nullptr},
      {"unknown platform", "[app]\nplatform = \"web\"", {}, "app.platform", std::string("android"),
       "\"web\", which is not one of android, ios, osx"},
      {"integer flag", "", {{"app.target_frame_rate", "45"}}, "app.target_frame_rate", L(45), nullptr},
      {"flag over user file", "[app]\ntarget_frame_rate = 60", {{"app.target_frame_rate", "45"}},
       "app.target_frame_rate", L(45), nullptr},
      {"text flag taken as it is", "", {{"app.display_name", "say \"hi\" = ok"}}, "app.display_name",
       std::string("say \"hi\" = ok"), nullptr},
      {"boolean flag", "", {{"app.fullscreen", "true"}}, "app.fullscreen", true, nullptr},
      {"list flag", "", {{"ads.units", R"(["z"])"}}, "ads.units", List{"z"}, nullptr},
      {"unknown flag", "", {{"app.nope", "1"}}, "app.target_frame_rate", L(30), "flag app.nope=1: unknown setting"},
      {"section flag", "", {{"app", "1"}}, "app.target_frame_rate", L(30), "a section, not a setting"},
      {"wrong type flag", "", {{"app.target_frame_rate", "fast"}}, "app.target_frame_rate", L(30),
       "flag app.target_frame_rate=fast: not an integer"},
      {"wrong kind flag", "", {{"app.fullscreen", "1"}}, "app.fullscreen", false, "must be true or false"},
      {"platform flag", "", {{"app.platform", "osx"}}, "app.platform", std::string("osx"), nullptr},
      {"unknown platform flag", "", {{"app.platform", "windows"}}, "app.platform", std::string("android"),
       "not one of android, ios, osx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lumo::Log::get().clear();
    Settings settings;
    ASSERT_TRUE(settings.load_text(kDefaults, c.user));
    for (const auto& [key, value] : c.flags) settings.set(key, value);
    EXPECT_EQ(read(settings, c.key, c.expected), c.expected);
    if (c.problem) {
      ASSERT_EQ(settings.problems().size(), 1u);
      EXPECT_NE(settings.problems()[0].find(c.problem), std::string::npos) << settings.problems()[0];
      EXPECT_TRUE(lumo::Log::get().contains(c.problem)) << "problems are logged too";
    } else {
      EXPECT_TRUE(settings.problems().empty()) << settings.problems().front();
    }
  }
}

TEST(Settings, MalformedDefaultsDeclareNothing) {
  Settings settings;
  EXPECT_FALSE(settings.load_text("[app\nx = 1", ""));
  ASSERT_EQ(settings.problems().size(), 1u);
  EXPECT_NE(settings.problems()[0].find("defaults:1"), std::string::npos) << settings.problems()[0];
  EXPECT_EQ(settings.integer("app.x", 7), 7);
  // A getter for a key nobody declared is a fault in the caller: one warning, then quiet.
  lumo::Log::get().clear();
  settings.integer("app.x", 7);
  EXPECT_EQ(lumo::Log::get().lines().size(), 0u);
}

TEST(Settings, FilesLoadWithAnAbsentUserFile) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumo-settings-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  std::ofstream(dir / "defaults.toml") << kDefaults;
  std::ofstream(dir / "user.toml") << "[app]\n\nplatform = 5\n";

  Settings settings;
  EXPECT_TRUE(settings.load(dir / "defaults.toml", dir / "absent.toml"));
  EXPECT_TRUE(settings.problems().empty());
  EXPECT_TRUE(settings.load(dir / "defaults.toml", dir / "user.toml"));
  ASSERT_EQ(settings.problems().size(), 1u);
  EXPECT_NE(settings.problems()[0].find((dir / "user.toml").string() + ":3:"), std::string::npos)
      << settings.problems()[0];
  EXPECT_FALSE(settings.load(dir / "absent.toml", std::nullopt));
  std::filesystem::remove_all(dir);
}

TEST(Settings, TheGamesOwnSettingsLoadCleanly) {
  Settings settings;
  ASSERT_TRUE(settings.load(std::filesystem::path(LUMO_CONTENT_DIR) / "settings.toml", std::nullopt));
  EXPECT_TRUE(settings.problems().empty());
  EXPECT_EQ(settings.text("app.platform"), "android");
  EXPECT_EQ(settings.text("app.display_name"), "لومو");
  EXPECT_EQ(settings.integer("app.target_frame_rate"), 30);
  EXPECT_EQ(settings.text("store.file"), "lumo.db");
  EXPECT_EQ(settings.integer("window.width"), 414);
  EXPECT_EQ(settings.integer("window.height"), 896);
  EXPECT_GT(settings.integer("http.total_timeout_ms"), settings.integer("http.connect_timeout_ms"));
}

std::string game_defaults() {
  std::ifstream in(std::filesystem::path(LUMO_CONTENT_DIR) / "settings.toml");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every number the game reads has a range: a value outside it (NaN and the
// infinities too) is reported at start and the default stays. An advert
// that shows for 0 or NaN seconds would never close.
TEST(Settings, NumbersOutsideTheirRangeKeepTheDefault) {
  struct Range {
    const char* user;  // a user file, or "key=value" for a flag
    std::string key;
    double expected;
    const char* problem;
  };
  const Range cases[] = {
      {"[ads]\nshow_seconds = 0", "ads.show_seconds", 5, "'ads.show_seconds' is 0, outside 0.5 to 600; keeping 5"},
      {"[ads]\nshow_seconds = -3.5", "ads.show_seconds", 5, "outside 0.5 to 600"},
      {"[ads]\nshow_seconds = nan", "ads.show_seconds", 5, "is nan"},
      {"[ads]\nshow_seconds = inf", "ads.show_seconds", 5, "is inf"},
      {"ads.show_seconds=nan", "ads.show_seconds", 5, "is nan"},
      {"[ads]\nshow_seconds = 2", "ads.show_seconds", 2, nullptr},
      {"[ads]\nfill_rate = -0.5", "ads.fill_rate", 1, "outside 0 to 1"},
      {"[ads]\nfill_rate = inf", "ads.fill_rate", 1, "is inf"},
      {"ads.fill_rate=0.25", "ads.fill_rate", 0.25, nullptr},
      {"[ads]\nload_seconds = -1", "ads.load_seconds", 1, "outside 0 to 600"},
      {"[http]\nmax_answer_bytes = -1", "http.max_answer_bytes", 65536, "outside 1 to"},
      {"[http]\nconnect_timeout_ms = 0", "http.connect_timeout_ms", 5000, "outside 1 to"},
      {"http.total_timeout_ms=-15", "http.total_timeout_ms", 15000, "outside 1 to"},
      {"[window]\nwidth = 50", "window.width", 414, "outside 100 to 8000"},
      {"[app]\nscreen_sleep_seconds = -2", "app.screen_sleep_seconds", 0, "outside -1 to 86400"},
  };
  const std::string defaults = game_defaults();
  for (const Range& c : cases) {
    SCOPED_TRACE(c.user);
    Settings settings;
    const std::string given = c.user;
    const auto eq = given.find('=');
    const bool flag = given.find('[') == std::string::npos;
    ASSERT_TRUE(settings.load_text(defaults, flag ? "" : given));
    if (flag) settings.set(given.substr(0, eq), given.substr(eq + 1));
    EXPECT_EQ(settings.number(c.key), c.expected);
    if (c.problem) {
      ASSERT_EQ(settings.problems().size(), 1u);
      EXPECT_NE(settings.problems()[0].find(c.problem), std::string::npos) << settings.problems()[0];
    } else {
      EXPECT_TRUE(settings.problems().empty()) << settings.problems().front();
    }
  }
}

// Only a regular file is read: a FIFO would block the start for ever.
TEST(Settings, AUserFileThatIsNoRegularFileIsReportedNotRead) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumo-settings-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  std::ofstream(dir / "defaults.toml") << kDefaults;
  ASSERT_EQ(mkfifo((dir / "settings.toml").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.toml");
  for (const char* name : {"settings.toml", "folder.toml"}) {
    Settings settings;
    EXPECT_TRUE(settings.load(dir / "defaults.toml", dir / name));
    ASSERT_EQ(settings.problems().size(), 1u) << name;
    EXPECT_NE(settings.problems()[0].find("is not a regular file"), std::string::npos) << settings.problems()[0];
    EXPECT_EQ(settings.integer("app.target_frame_rate"), 30);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
