/*
 * Feeds command lines to the option parser and to the program's entry point, then checks what each
 * makes of good and bad values. Two helpers turn a list of words into argc and argv: one stops at
 * the parsed options, the other runs the program and returns its exit status. The program tests
 * share a fixture that gives each test its own temporary folder, used for data, scripts and saved
 * preferences, and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/DemoScene.h"
#include "engine/app/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/desktop/Options.h"
#include "engine/desktop/Program.h"

using namespace lumo;
namespace fs = std::filesystem;

namespace {

Options parse(std::vector<std::string> args) {
  // Takes the program name's place at argv[0], so the flags begin at index 1. It goes in before
  // any pointer is taken, since inserting may move the strings.
  args.insert(args.begin(), "lumo");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which is this function's own copy and lives until
  // the return.
  for (auto& a : args) argv.push_back(a.data());
  return parse_options(int(argv.size()), argv.data());
}

int run(std::vector<std::string> args) {
  args.insert(args.begin(), "lumo");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return run_program(int(argv.size()), argv.data(), [](Engine& e) {
    register_demo_scenes(e);
    // Registered after the demo scenes; the script test below counts on a run without --scene
    // starting in Demo.
    e.register_scene("Other", [](Engine& engine) { engine.create_root("Other"); });
  }, "Demo");
}

TEST(OptionsTest, FlagValuesThatCannotBeMeantAreRefused) {
  // Each row is a flag and its value, many just past a limit. 18446744073709551616 is 2^64, one
  // more than 64 bits hold, and 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits.
  // The \x values are broken UTF-8: a stray byte, a lead byte with nothing after it, an overlong
  // form and a surrogate half.
  const std::vector<std::string> refused[] = {
      {"--seed", "abc"},         {"--seed", "-1"},         {"--seed", "18446744073709551616"},
      {"--seed", "12x"},         {"--seed", ""},           {"--frames", "abc"},
      {"--frames", "-3"},        {"--frames", "0"},        {"--frames", "4294967297"},
      {"--data-dir", ""},        {"--script", ""},         {"--settings", ""},
      {"--size", "414x896x"},    {"--size", "414"},        {"--size", "99999999999x896"},
      {"--set", "app.display_name=\xff"},       {"--set", "app.publisher_name=ab\xc3"},
      {"--set", "app.display_name=\xc0\xaf"},   {"--set", "app.display_name=\xed\xa0\x80"},
      {"--data-dir", "/tmp/" + std::string(256, 'd')}, {"--data-dir", std::string(4096, '/')},
      {"--content-dir", "/tmp/" + std::string(256, 'c')}, {"--script", std::string(300, 's')},
      {"--prefer", "text_size"}, {"--prefer", "text_size=huge"}, {"--prefer", "volume=on"},
  };
  for (const auto& args : refused) {
    const Options o = parse(args);
    // The error must name the flag at fault. An accepted value leaves no such text, so find
    // returns npos and the row fails.
    EXPECT_NE(o.error.find(args[0]), std::string::npos) << args[0] << " " << args[1] << " -> '" << o.error << "'";
  }
  // The accepted side of the same limits: 2^64 - 1 as seed and a folder name of 255 characters
  // where 256 is refused. The display name mixes UTF-8 characters of two, three and four bytes.
  const Options ok = parse({"--seed", "18446744073709551615", "--frames", "30", "--size", "414x896", "--set",
                            "app.display_name=لومو ✓ 𝄞", "--data-dir", "/tmp/" + std::string(255, 'd')});
  EXPECT_EQ(ok.error, "");
  EXPECT_EQ(ok.seed, 18446744073709551615ull);
  EXPECT_EQ(ok.frames, 30);
  EXPECT_EQ(ok.width, 414);
  EXPECT_EQ(parse({"--seed", "0"}).seed, 0u) << "0 asks the system for a seed";
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumo-program-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern must be writable and holds the real folder
    // name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form reports a failed removal there instead of throwing out of the teardown.
    fs::remove_all(dir_, ec);
  }
  fs::path script(const std::string& text) {
    const fs::path p = dir_ / "s.lumo";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the path is returned. Each call overwrites the same s.lumo, so a script must have been run
    // before the next is written.
    std::ofstream(p) << text;
    return p;
  }
  fs::path dir_;
};

TEST_F(ProgramTest, APreferFlagIsMadeAndKeptAsThePanelMakesIt) {
  ASSERT_EQ(run({"--headless", "--data-dir", dir_.string(), "--frames", "1", "--prefer", "high_contrast=on", "--prefer",
                 "text_size=large"}),
            0);
  // A second Preferences object reads the file after the run has ended, which shows that the
  // values reached the disk.
  Preferences kept(dir_ / "preferences.json");
  EXPECT_TRUE(kept.high_contrast());
  EXPECT_EQ(kept.text_size(), TextSize::large);
}

TEST_F(ProgramTest, BadFlagsExitWithTwo) {
  EXPECT_EQ(run({"--headless", "--data-dir", ""}), 2);
  EXPECT_EQ(run({"--headless", "--seed", "-1"}), 2);
  // Values that once threw out of the program, one line and exit 2 now.
  EXPECT_EQ(run({"--headless", "--data-dir", dir_.string(), "--set", "app.display_name=\xff\xfe", "--frames", "2"}), 2);
  EXPECT_EQ(run({"--headless", "--data-dir", dir_.string(), "--set", "app.publisher_name=\x80", "--frames", "2"}), 2);
  EXPECT_EQ(run({"--headless", "--data-dir", (dir_ / std::string(256, 'd')).string(), "--frames", "2"}), 2);
  EXPECT_EQ(run({"--headless", "--data-dir", dir_.string() + std::string(4100, '/'), "--frames", "2"}), 2);
  // A folder where the settings file belongs.
  EXPECT_EQ(run({"--headless", "--data-dir", dir_.string(), "--settings", dir_.string()}), 2);
}

// A script starts where every run starts: in the first scene, or in --scene.
TEST_F(ProgramTest, AScriptStartsInTheFirstSceneOrTheOneAskedFor) {
  // A subfolder, so the script file lies beside the data folder and not in it.
  const std::string data = (dir_ / "data").string();
  EXPECT_EQ(run({"--headless", "--fresh", "--data-dir", data, "--script", script("expect scene Demo\n").string()}), 0);
  EXPECT_EQ(run({"--headless", "--fresh", "--data-dir", data, "--scene", "Other", "--script",
                 script("expect scene Other\nscene Demo\nexpect scene Demo\n").string()}),
            0);
}

}  // namespace
