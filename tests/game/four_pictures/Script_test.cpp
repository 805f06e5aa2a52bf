// Step 3 played by the game's own program, headless, through the script in
// this folder: the map, the tutorial, a wrong word, a take-back, a paid
// letter, the win, and back to the map.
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

TEST(FourPicturesScript, StepThreeIsWonByTappingFromAFreshInstall) {
  const fs::path lumo = fs::path(LUMO_BINARY_DIR) / "app" / "lumo";
  const fs::path script = fs::path(LUMO_TEST_DIR) / "game" / "four_pictures" / "play_step3.lumo";
  ASSERT_TRUE(fs::exists(lumo)) << lumo << " is missing: build the lumo target";
  std::string pattern = (fs::temp_directory_path() / "lumo_play_step3_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path data = pattern;
  const fs::path log = data / "output.txt";
  const std::string command = "ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy '" + lumo.string() +
                              "' --headless --fresh --data-dir '" + data.string() + "' --script '" + script.string() +
                              "' > '" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  const std::string output{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  std::error_code ec;
  fs::remove_all(data, ec);
}

}  // namespace
