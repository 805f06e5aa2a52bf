// The autoplay player catches a step that cannot be played: on a small
// catalogue of its own, it wins the sound step, fails the one whose board the
// game loads but a finger cannot finish, and fails the one the game refuses,
// each with the reason on the step's line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(LUMO_CONTENT_DIR);
const fs::path kTool = fs::path(LUMO_BINARY_DIR) / "tools" / "autoplay";

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Steps of the fixture catalogue, by number.
//  1: a 2 x 2 board with two short words, which a player wins.
//  2: one column of six squares 280 units tall: the game loads it (only the
//     level compiler refuses boards taller than wide), but the second word's
//     squares lie below the screen, so it can never be chosen.
//  3: a letter id outside the alphabet, which the game refuses at launch.
const std::string kWinnable = R"({"type": 1, "img_url": 1, "json": "{\"chars\":[26,27,0,-1],\"hh\":2,\"vv\":2,\"qus\":[{\"ans\":[0,2],\"hint\":\"a\"},{\"ans\":[0,1],\"hint\":\"b\"}]}"})";
const std::string kUnreachable = R"({"type": 1, "img_url": 2, "json": "{\"chars\":[26,10,34,24,22,23],\"hh\":1,\"vv\":6,\"qus\":[{\"ans\":[0,1,2,3],\"hint\":\"a\"},{\"ans\":[4,5],\"hint\":\"b\"}]}"})";
const std::string kRefused = R"({"type": 1, "img_url": 3, "json": "{\"chars\":[99,27,0,-1],\"hh\":2,\"vv\":2,\"qus\":[{\"ans\":[0,2],\"hint\":\"a\"},{\"ans\":[0,1],\"hint\":\"b\"}]}"})";
const std::string kCatalogue = "[" + kWinnable + ",\n" + kUnreachable + ",\n" + kRefused + "]";

struct ToolRun {
  int status = -1;
  std::string text;
};

// Runs autoplay with `args` on a content folder of its own holding `catalogue`.
ToolRun autoplay(const std::string& args, const std::string& catalogue) {
  std::string pattern = (fs::temp_directory_path() / "lumo_autoplay_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  const fs::path dir = pattern;
  fs::copy_file(kContent / "settings.toml", dir / "settings.toml");
  fs::copy(kContent / "game_data", dir / "game_data", fs::copy_options::recursive);
  fs::create_directories(dir / "steps");
  std::ofstream(dir / "steps" / "catalogue.json") << catalogue;

  const fs::path out = dir / "stdout.txt";
  const std::string command =
      "'" + kTool.string() + "' " + args + " --content-dir '" + dir.string() + "' > '" + out.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  ToolRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(out)};
  std::error_code ec;
  fs::remove_all(dir, ec);
  return r;
}

// A catalogue of 100 winnable steps but step `broken` (from 1), which the game refuses.
std::string hundred_steps(int broken) {
  std::string out = "[";
  for (int s = 1; s <= 100; ++s) out += (s > 1 ? ",\n" : "") + (s == broken ? kRefused : kWinnable);
  return out + "]";
}

TEST(Autoplay, WinsAPlayableStepAndNamesWhyTheOthersCannotBeWon) {
  const auto [status, text] = autoplay("--all", kCatalogue);
  EXPECT_EQ(status, 1) << text;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << text;

  const struct {
    const char* starts;
    std::vector<const char*> says;
  } expected[] = {
      {"step 1 (crossword): won in ", {}},
      {"step 2 (crossword): FAILED", {"question 2", "none of its open squares can be tapped", "square 4", "off the screen"}},
      {"step 3 (crossword): FAILED", {"did not start", "the game stayed on the map", "refused", "letter id 99"}},
      {"autoplay: 1 won, 2 failed, 0 skipped", {}},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(lines[i].rfind(expected[i].starts, 0), 0u);
    for (const char* s : expected[i].says) EXPECT_NE(lines[i].find(s), std::string::npos) << s;
  }
}

// The whole game in one run: the frontier walks from 1 to the last step
// through the map, the review prompt and the between-steps adverts, and the
// closing scene comes; a step that cannot be played stops the journey there.
TEST(Autoplay, JourneyPlaysTheWholeGameFromAFreshInstall) {
  const ToolRun won = autoplay("--journey", hundred_steps(0));
  EXPECT_EQ(won.status, 0) << won.text;
  EXPECT_NE(won.text.find("journey: step 100 (crossword) won"), std::string::npos) << won.text;
  EXPECT_NE(won.text.find("the whole game won from a fresh install to the closing scene"), std::string::npos);

  const ToolRun stopped = autoplay("--journey", hundred_steps(50));
  EXPECT_EQ(stopped.status, 1) << stopped.text;
  EXPECT_NE(stopped.text.find("journey: step 49 (crossword) won"), std::string::npos) << stopped.text;
  EXPECT_NE(stopped.text.find("the journey stopped at step 50 (crossword): FAILED"), std::string::npos)
      << stopped.text;
  EXPECT_NE(stopped.text.find("letter id 99"), std::string::npos) << stopped.text;
}

}  // namespace
