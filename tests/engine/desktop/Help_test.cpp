// The flags are documented in three places a player may look: `lumo --help`,
// the README's table and the manual page. All three list the same flags, and
// the program accepts every flag its help lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/desktop/Options.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(LUMO_TEST_DIR).parent_path();

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Every long flag that opens an entry (`entry`'s first group), on the lines
// after the heading `from` up to the next line that starts with `next`; the
// whole text when `from` is empty.
std::set<std::string> flags_in(const std::string& text, const std::string& from, const std::string& next,
                               const std::regex& entry) {
  std::set<std::string> flags;
  bool inside = from.empty();
  for (const std::string& line : lines_of(text)) {
    if (!inside) {
      inside = line.rfind(from, 0) == 0;
      continue;
    }
    if (!next.empty() && line.rfind(next, 0) == 0) break;
    std::smatch m;
    if (inside && std::regex_search(line, m, entry)) flags.insert(m[1]);
  }
  return flags;
}

std::set<std::string> help_flags() {
  return flags_in(lumo::options_help(), "", "", std::regex("^  (--[a-z-]+)"));
}

TEST(Help, ListsTheSameFlagsAsTheReadmeAndTheManualPage) {
  const std::set<std::string> help = help_flags();
  ASSERT_TRUE(help.count("--content-dir") && help.count("--version") && help.count("--help"));

  const std::string readme = read(kSource / "README.md");
  ASSERT_FALSE(readme.empty());
  EXPECT_EQ(flags_in(readme, "## Flags", "## ", std::regex("^\\| `(--[a-z-]+)")), help)
      << "README.md's flag table and lumo --help disagree";

  // In the page's source a dash is written \-.
  std::string page = read(kSource / "dist/lumo.6.in");
  ASSERT_FALSE(page.empty());
  page = std::regex_replace(page, std::regex("\\\\-"), "-");
  EXPECT_EQ(flags_in(page, ".SH OPTIONS", ".SH ", std::regex("^\\.B[IR]? (--[a-z-]+)")), help)
      << "the manual page's OPTIONS and lumo --help disagree";
}

TEST(Help, EveryListedFlagIsAccepted) {
  for (const std::string& flag : help_flags()) {
    std::string a0 = "lumo", a1 = flag, a2 = "414x896";
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    const lumo::Options o = lumo::parse_options(3, argv);
    EXPECT_EQ(o.error.find("unknown option '" + flag + "'"), std::string::npos) << flag << ": " << o.error;
  }
  std::string a0 = "lumo", a1 = "--version";
  char* argv[] = {a0.data(), a1.data(), nullptr};
  const lumo::Options o = lumo::parse_options(2, argv);
  EXPECT_TRUE(o.version);
  EXPECT_TRUE(o.error.empty()) << o.error;
}

}  // namespace
