/*
 * Checks the application layer without a window: the App object built from settings, the random
 * generator, and the choice of data folder. The first two run purely in memory, apart from the
 * shared log that a failing link opener must reach. The data folder tests change process-wide
 * environment variables and create real folders, so their fixture gives each test a temporary
 * directory and puts the saved variables back afterwards.
 */
#include "engine/app/App.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "engine/app/DataDir.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/app/Settings.h"

namespace fs = std::filesystem;

namespace {

TEST(App, ReadsItsSettingsAndRecordsLinks) {
  lumo::Settings settings;
  // The second text is laid over the first: platform and frame rate come from it, while the names
  // and the sleep time, which it lacks, keep their first values. Its rate of 1000 is beyond the
  // limit and is read back as 240.
  ASSERT_TRUE(settings.load_text(
      "[app]\nplatform = \"android\"\ndisplay_name = \"لومو\"\npublisher_name = \"p\"\n"
      "target_frame_rate = 30\nscreen_sleep_seconds = -1\n",
      "[app]\nplatform = \"ios\"\ntarget_frame_rate = 1000\n"));
  lumo::App app(settings);
  EXPECT_EQ(app.platform(), "ios");
  EXPECT_TRUE(app.is_ios());
  EXPECT_FALSE(app.is_android());
  EXPECT_EQ(app.display_name(), "لومو");
  EXPECT_EQ(app.publisher_name(), "p");
  EXPECT_EQ(app.screen_sleep_seconds(), -1);
  EXPECT_EQ(app.target_frame_rate(), 240) << "the frame loop divides by it";
  app.set_target_frame_rate(0);
  EXPECT_EQ(app.target_frame_rate(), 1);
  EXPECT_FALSE(app.multi_touch());

  app.set_platform("osx");
  EXPECT_FALSE(app.is_ios());
  EXPECT_FALSE(app.is_android());

  std::vector<std::string> handed;
  // No opener is set yet, so this link is recorded but never handed on, not even once an opener
  // arrives; that is why handed ends up one shorter than opened_urls().
  app.open_url("market://details?id=x");
  app.set_url_opener([&](const std::string& url) {
    handed.push_back(url);
    // The throw comes after the push, so the link counts as handed over. The exception must end
    // inside open_url() and leave its text in the log.
    if (url.find("bad") != std::string::npos) throw std::runtime_error("no opener");
  });
  app.open_url("https://example.org/a");
  app.open_url("https://bad.example.org");
  EXPECT_EQ(app.opened_urls(),
            (std::vector<std::string>{"market://details?id=x", "https://example.org/a", "https://bad.example.org"}));
  EXPECT_EQ(handed, (std::vector<std::string>{"https://example.org/a", "https://bad.example.org"}));
  EXPECT_TRUE(lumo::Log::get().contains("no opener"));

  EXPECT_FALSE(app.quit_requested());
  app.quit();
  EXPECT_TRUE(app.quit_requested());
}

TEST(Random, SameSeedSameNumbersAndRangesHold) {
  lumo::Random a(42), b(42), c(43);
  std::vector<int> from_a, from_b, from_c;
  for (int i = 0; i < 20; ++i) {
    from_a.push_back(a.range(0, 1000));
    from_b.push_back(b.range(0, 1000));
    from_c.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(from_a, from_b);
  EXPECT_NE(from_a, from_c);
  a.seed(42);
  EXPECT_EQ(a.range(0, 1000), from_a[0]) << "seed() restarts the sequence";

  struct IntCase {
    int lo, hi;
  };
  // The upper bound is exclusive: {-3, 2} yields -3 to 1, five values, and {0, 1} only 0. The
  // other two sit at the ends of int, where careless arithmetic on the bounds would overflow. With
  // at most five values, 200 draws leave practically no chance of missing one.
  for (const IntCase& r : {IntCase{-3, 2}, IntCase{0, 1}, IntCase{INT_MIN, INT_MIN + 3}, IntCase{INT_MAX - 2, INT_MAX}}) {
    SCOPED_TRACE(std::to_string(r.lo) + ".." + std::to_string(r.hi));
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
      const int v = a.range(r.lo, r.hi);
      ASSERT_GE(v, r.lo);
      ASSERT_LT(v, r.hi);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(r.hi - r.lo)) << "every value comes up";
  }
  EXPECT_EQ(a.range(5, 5), 5);
  // With no value between the bounds, equal or reversed, the lower argument comes back.
  EXPECT_EQ(a.range(5, -5), 5);
  for (int i = 0; i < 100; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int, so it has to be computed in a
    // wider or unsigned type.
    const int v = a.range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    const float f = a.range(-1.5f, 2.5f);
    EXPECT_GE(f, -1.5f);
    EXPECT_LE(f, 2.5f);
    // Reversed float bounds still give a number between the two, unlike the int version, which
    // returns its first argument. The upper end is allowed here, as rounding may reach it.
    const float g = a.range(3.0f, 1.0f);
    EXPECT_GE(g, 1.0f);
    EXPECT_LE(g, 3.0f);
  }
  EXPECT_EQ(a.range(2.0f, 2.0f), 2.0f);
}

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumo-data-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so dir_ is set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    for (const char* name : {"HOME", "XDG_DATA_HOME"})
      if (const char* v = getenv(name)) saved_.emplace_back(name, v);
  }
  void TearDown() override {
    // Unset first because the variable may not have existed before the test; if it did, the loop
    // restores it.
    unsetenv("XDG_DATA_HOME");
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    fs::remove_all(dir_);
  }
  static mode_t mode_of(const fs::path& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    // Drops the file type bits and keeps the permissions. A failed stat leaves the zeroed struct,
    // so a missing folder reads as mode 0.
    return st.st_mode & 0777;
  }
  fs::path dir_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DataDirTest, PicksTheFolderAndCreatesItPrivate) {
  setenv("HOME", (dir_ / "home").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
  struct Case {
    const char* name;
    std::optional<fs::path> override_dir;
    std::optional<std::string> xdg;  // nullopt: unset
    fs::path expected;
  };
  // A folder given by flag is taken as it stands, while the other sources get a subfolder added.
  // "flag/deep" has no parent yet, so missing parents must be created too. The last case finds the
  // folder the one before it made.
  const Case cases[] = {
      {"flag wins", dir_ / "flag/deep", (dir_ / "xdg").string(), dir_ / "flag/deep"},
      {"XDG_DATA_HOME", std::nullopt, (dir_ / "xdg").string(), dir_ / "xdg/lumo"},
      {"relative XDG_DATA_HOME ignored", std::nullopt, "relative/dir", dir_ / "home/.local/share/lumo"},
      {"home", std::nullopt, std::nullopt, dir_ / "home/.local/share/lumo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    const fs::path got = lumo::data_dir(c.override_dir);
    EXPECT_EQ(got, c.expected);
    EXPECT_TRUE(fs::is_directory(got));
    EXPECT_EQ(mode_of(got), 0700u);
  }
  // An existing folder is used as it is.
  fs::create_directories(dir_ / "mine");
  // 0750 differs from the 0700 of a newly created folder, so tightening an existing one would show
  // up. It is set explicitly because the umask shapes what create_directories makes.
  fs::permissions(dir_ / "mine", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(lumo::data_dir(dir_ / "mine"), dir_ / "mine");
  EXPECT_EQ(mode_of(dir_ / "mine"), 0750u);
}

}  // namespace
