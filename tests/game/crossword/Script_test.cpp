// Step 1 played from a fresh install by the game's own program, headless,
// through the script in this folder: menu, map, tutorial, taps on squares
// and letters, the win, and back to the map.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// The script taps letters by what they show, so it must win whatever the
// random source puts where.
class PlayScript : public ::testing::TestWithParam<int> {};

TEST_P(PlayScript, StepOneIsWonByTappingFromAFreshInstall) {
  const fs::path lumo = fs::path(LUMO_BINARY_DIR) / "app" / "lumo";
  const fs::path script = fs::path(LUMO_TEST_DIR) / "game" / "crossword" / "play_step1.lumo";
  ASSERT_TRUE(fs::exists(lumo)) << lumo << " is missing: build the lumo target";
  std::string pattern = (fs::temp_directory_path() / "lumo_play_step1_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path data = pattern;
  const fs::path log = data / "output.txt";
  const std::string command = "ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy '" + lumo.string() +
                              "' --headless --fresh --seed " + std::to_string(GetParam()) + " --data-dir '" + data.string() + "' --script '" +
                              script.string() + "' > '" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  const std::string output{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_TRUE(fs::exists(data / "lumo.db")) << "the run kept its store in the data folder";
  std::error_code ec;
  fs::remove_all(data, ec);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayScript, ::testing::Values(1, 5, 77));

}  // namespace
