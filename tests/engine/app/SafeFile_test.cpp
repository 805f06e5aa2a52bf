// The files of the data and content folders are read without ever blocking
// (a FIFO, a link to a device), within a size fitting their kind, and
// replaced under a fresh temporary name, so that a link left at the old
// temporary names never has its target overwritten.
#include "engine/app/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/app/Log.h"
#include "engine/app/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/script/ScriptRunner.h"
#include "engine/services/FileNotifications.h"
#include "engine/services/ServiceFile.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using namespace lumo;

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumo-safefile-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Log::get().clear();
    // A read that blocks would hang the test: it fails instead.
    alarm(60);
  }
  void TearDown() override {
    alarm(0);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path dir_;
};

TEST_F(SafeFileTest, OnlyASmallRegularFileIsRead) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> put;
    bool read;
    const char* why;  // part of it; "" for an absent file
  };
  const Case cases[] = {
      {"absent", [](const fs::path&) {}, false, ""},
      {"a small file", [](const fs::path& p) { std::ofstream(p) << "{}"; }, true, ""},
      {"an empty file", [](const fs::path& p) { std::ofstream{p}; }, true, ""},
      {"a link to a small file", [](const fs::path& p) {
         std::ofstream(p.string() + ".real") << "{}";
         fs::create_symlink(p.string() + ".real", p);
       }, true, ""},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false, "not a regular file"},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false, "not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false, "not a regular file"},
      {"over the limit", [](const fs::path& p) { std::ofstream(p) << std::string(1025, 'x'); }, false, "larger than 1024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path p = dir_ / c.name;
    c.put(p);
    std::string why = "stale";
    const auto text = read_small_file(p, 1024, why);
    EXPECT_EQ(text.has_value(), c.read);
    if (c.read) EXPECT_EQ(*text, read_all(p));
    if (c.read || !*c.why)
      EXPECT_EQ(why, "");
    else
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

// The game's own readers of these files: each refuses at once, with a log
// line, and starts without the file.
TEST_F(SafeFileTest, TheGameStartsPastAFifoOrADeviceInItsFolders) {
  ASSERT_EQ(mkfifo((dir_ / "reminders.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "purchases.json");
  ASSERT_EQ(mkfifo((dir_ / "preferences.json").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir_ / "picture.png").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir_ / "script.lumo").c_str(), 0600), 0);
  std::ofstream(dir_ / "huge.json") << std::string(2 * 1024 * 1024, ' ') << "{}";

  FileNotifications reminders(dir_ / "reminders.json");
  EXPECT_TRUE(Log::get().contains("reminders.json (not a regular file)"));
  EXPECT_FALSE(read_service_file(dir_ / "purchases.json"));
  EXPECT_FALSE(read_service_file(dir_ / "huge.json"));
  EXPECT_TRUE(Log::get().contains("huge.json (larger than"));
  Preferences prefs(dir_ / "preferences.json");
  EXPECT_TRUE(prefs.sound());
  Resources resources(dir_);
  EXPECT_EQ(resources.texture("picture").surface, nullptr);
  EXPECT_TRUE(Log::get().contains("picture.png: not a regular file"));
  Engine engine(test::test_config());
  std::ostringstream out, err;
  ScriptRunner runner(engine, out, err);
  EXPECT_EQ(runner.run_file(dir_ / "script.lumo"), 1);
  EXPECT_NE(err.str().find("not a regular file"), std::string::npos) << err.str();
}

// A link at a temporary name the writers once used (or at any other name)
// is never followed: its target keeps its bytes, the file is replaced whole.
TEST_F(SafeFileTest, ALinkAtATemporaryNameIsNeverFollowed) {
  const fs::path target = dir_ / "someone-elses-file";
  std::ofstream(target) << "keep me";
  struct Case {
    const char* file;
    const char* temp;
    std::function<void(const fs::path&)> write;
  };
  const Case cases[] = {
      {"preferences.json", "preferences.json.tmp", [](const fs::path& f) { Preferences(f).set_sound(false); }},
      {"reminders.json", "reminders.json.new", [](const fs::path& f) { write_service_file(f, "{}\n"); }},
      {"purchases.json", "purchases.json.new", [](const fs::path& f) { write_service_file(f, "{}\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::create_symlink(target, dir_ / c.temp);
    c.write(dir_ / c.file);
    EXPECT_EQ(read_all(target), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / c.file)));
    EXPECT_NE(read_all(dir_ / c.file), "");
  }
  // Nothing is left beside them but the files and the links.
  int names = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    (void)entry;
    ++names;
  }
  EXPECT_EQ(names, 1 + 2 * int(std::size(cases)));
}

}  // namespace
