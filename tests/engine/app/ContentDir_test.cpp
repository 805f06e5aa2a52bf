// Finding the game's content: from the flag, beside an installed program in
// any prefix, or in the source tree for a program run from its build folder.
#include "engine/app/ContentDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/Log.h"

namespace fs = std::filesystem;

namespace {

class ContentDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumo-content-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // An installed prefix, a source tree with a build folder, a content folder
    // given by name, and a folder that is not one.
    fs::create_directories(root_ / "prefix/bin");
    holds_settings(lumo::installed_content_dir(root_ / "prefix/bin"));
    holds_settings(root_ / "src/content");
    fs::create_directories(root_ / "src/build/app");
    holds_settings(root_ / "mine");
    fs::create_directories(root_ / "empty");
    // settings.toml as a folder: not the file every run reads.
    fs::create_directories(root_ / "odd/bin");
    fs::create_directories(lumo::installed_content_dir(root_ / "odd/bin") / "settings.toml");
  }
  void TearDown() override { fs::remove_all(root_); }
  static void holds_settings(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "settings.toml") << "[app]\n";
  }
  fs::path root_;
};

TEST(ContentDir, InstalledLayoutIsShareLumoBesideBin) {
  EXPECT_EQ(lumo::installed_content_dir("/opt/x/bin"), fs::path("/opt/x/share/lumo"));
  EXPECT_EQ(lumo::installed_content_dir("/tmp/pkg/usr/bin/"), fs::path("/tmp/pkg/usr/share/lumo"));
}

TEST_F(ContentDirTest, PicksTheFirstFolderThatHoldsContent) {
  const fs::path installed = lumo::installed_content_dir(root_ / "prefix/bin");
  struct Case {
    const char* name;
    std::optional<fs::path> flag;
    fs::path program_dir;
    fs::path built;
    std::optional<fs::path> expected;  // nullopt: refused
  };
  const Case cases[] = {
      {"the flag wins over everything", root_ / "mine", root_ / "prefix/bin", root_ / "src/content", root_ / "mine"},
      {"installed beside the program wins over the build tree", std::nullopt, root_ / "prefix/bin",
       root_ / "src/content", installed},
      {"installed, with no source tree on this machine", std::nullopt, root_ / "prefix/bin", root_ / "gone",
       installed},
      {"run from the build folder", std::nullopt, root_ / "src/build/app", root_ / "src/content",
       root_ / "src/content"},
      {"program folder unknown", std::nullopt, fs::path(), root_ / "src/content", root_ / "src/content"},
      {"settings.toml must be a file", std::nullopt, root_ / "odd/bin", root_ / "src/content", root_ / "src/content"},
      {"a flag naming no content is refused, not swapped", root_ / "empty", root_ / "prefix/bin",
       root_ / "src/content", std::nullopt},
      {"a flag naming a missing folder is refused", root_ / "nowhere", root_ / "prefix/bin", root_ / "src/content",
       std::nullopt},
      {"nothing anywhere", std::nullopt, root_ / "src/build/app", root_ / "gone", std::nullopt},
  };
  for (const Case& c : cases) {
    lumo::Log::get().clear();
    EXPECT_EQ(lumo::content_dir(c.flag, c.program_dir, c.built), c.expected) << c.name;
    if (!c.expected) {
      EXPECT_TRUE(lumo::Log::get().contains("content:")) << c.name << ": no log line";
    }
  }
}

TEST_F(ContentDirTest, ARefusalNamesEveryPlaceTried) {
  lumo::Log::get().clear();
  ASSERT_FALSE(lumo::content_dir(std::nullopt, root_ / "src/build/app", root_ / "gone"));
  EXPECT_TRUE(lumo::Log::get().contains((root_ / "src/build/share/lumo").string()));
  EXPECT_TRUE(lumo::Log::get().contains((root_ / "gone").string()));
  EXPECT_TRUE(lumo::Log::get().contains("--content-dir"));
}

TEST(ProgramDir, IsTheFolderOfTheRunningProgram) {
  // The test programs are built into tests/ of the build folder.
  EXPECT_EQ(fs::weakly_canonical(lumo::program_dir()), fs::weakly_canonical(fs::path(LUMO_BINARY_DIR) / "tests"));
}

}  // namespace
