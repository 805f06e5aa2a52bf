// The crossword's filler: the board it proposes from a word list compiles as
// a crossword source (every letter in a word, every word where levelc finds
// it), holds together, leaves out what cannot go on it, and is the same
// board every time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kLevelc = fs::path(LUMO_BINARY_DIR) / "tools" / "levelc";

class CrosswordFiller : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumo_filler_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work = pattern;
  }
  void TearDown() override { fs::remove_all(work); }

  void put(const std::string& name, const std::string& text) { std::ofstream(work / name, std::ios::binary) << text; }

  // levelc's exit status; its standard output in `out`.
  int levelc(const std::string& args, std::string& out) {
    const std::string command = "'" + kLevelc.string() + "' " + args + " > '" + (work / "out.txt").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(work / "out.txt", std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  fs::path work;
};

TEST_F(CrosswordFiller, ProposesADenseBoardThatCompilesAndIsAlwaysTheSame) {
  put("words.txt",
      "# animals of the farm and the wild\n"
      "حصان\nحمار\nجمل\nنمر\nأرنب\nثعلب\nغزال\nماعز\nبقرة\nفأر\nأسد\nذئب\nقرد\nنعامة\n"
      "door\n"             // not the game's alphabet
      "كلمةطويلةجدا\n");  // longer than the board
  std::string first, second;
  ASSERT_EQ(levelc("--fill-crossword '" + (work / "words.txt").string() + "' --size 9", first), 0) << first;
  ASSERT_EQ(levelc("--fill-crossword '" + (work / "words.txt").string() + "' --size 9", second), 0);
  EXPECT_EQ(first, second) << "the same list gives the same board";

  // The proposal is a source's grid block and its answers: with a clue for
  // each it compiles, so every letter belongs to a word levelc can find.
  std::istringstream lines(first);
  std::string source = "type: crossword\n\n", line;
  std::vector<std::string> answers;
  int rows = 0, placed = 0, crossing_two = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("answer: ", 0) == 0) {
      answers.push_back(line.substr(8));
    } else if (line.rfind("  ", 0) == 0) {
      ++rows;
      source += line + "\n";
    } else if (line == "grid:") {
      source += line + "\n";
    } else {
      std::sscanf(line.c_str(), "# %d words placed, %d of them", &placed, &crossing_two);
    }
  }
  ASSERT_GT(rows, 0) << first;
  for (size_t k = 0; k < answers.size(); ++k) source += "\nanswer: " + answers[k] + "\nclue: سؤال " + std::to_string(k + 1) + "\n";
  put("level.txt", source);
  std::string record;
  EXPECT_EQ(levelc("--level '" + (work / "level.txt").string() + "' --out '" + (work / "pictures").string() + "'", record), 0)
      << source << record;

  // Dense: most words cross two others, and most of the list is on it.
  EXPECT_EQ(placed, int(answers.size()));
  EXPECT_GT(2 * crossing_two, placed) << first;
  EXPECT_GT(2 * placed, 14) << first;
  EXPECT_NE(first.find("# left out:"), std::string::npos);
  EXPECT_NE(first.find("door"), std::string::npos) << "a word outside the alphabet is named, not placed";
  EXPECT_NE(first.find("كلمةطويلةجدا"), std::string::npos) << "a word longer than the board is named, not placed";
  EXPECT_EQ(source.find("door"), std::string::npos);
}

// Left to its default, the filler makes a board whose squares a finger can
// tap and on which at least 85 % of the words cross two others; a wider board
// asked for says that its squares would be too small.
TEST_F(CrosswordFiller, ByDefaultMakesATouchableBoardThatHoldsTogether) {
  put("words.txt",
      "بعوضة\nبطة\nيرقة\nصقر\nريش\nيمامة\nمنقار\nذبابة\nبيضة\nفراشة\nعصفور\nببغاء\nجناح\nشرنقة\n"
      "نملة\nعنكبوت\nصرصور\nعقاب\nعش\nفرخ\nقفص\nطاووس\n");
  std::string out;
  ASSERT_EQ(levelc("--fill-crossword '" + (work / "words.txt").string() + "'", out), 0) << out;
  std::istringstream lines(out);
  int rows = 0, columns = 0, placed = 0, crossing_two = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  ", 0) == 0) {
      ++rows;
      std::istringstream cells(line);
      int n = 0;
      for (std::string cell; cells >> cell;) ++n;
      columns = std::max(columns, n);
    }
    std::sscanf(line.c_str(), "# %d words placed, %d of them", &placed, &crossing_two);
  }
  EXPECT_LE(columns, 8) << out;
  EXPECT_LE(rows, 8) << out;
  EXPECT_GE(100 * crossing_two, 85 * placed) << out;
  EXPECT_GE(placed, 10) << "a dense board still holds most of what fits" << out;
  EXPECT_EQ(out.find("too small to touch"), std::string::npos) << out;

  put("long.txt", "مستشفيات\nمستشفياتنا\n");
  ASSERT_EQ(levelc("--fill-crossword '" + (work / "long.txt").string() + "' --size 11", out), 0) << out;
  EXPECT_NE(out.find("too small to touch: fill it with --size 8"), std::string::npos) << out;
}

// A step's own words carry reviewed clues: marked with "*", they are kept on
// a board that holds together where an unmarked list gives them up for others.
TEST_F(CrosswordFiller, KeepsTheWordsMarkedToKeep) {
  const std::string sea = "سلحفاة\nشراع\nرمل\nمنارة\nموجة\nمحار\nدلفين\nصدفة\nقرش\nملاح\n"
                          "مرساة\nلؤلؤة\nخليج\nغواص\nمجداف\nصنارة\nطحلب\n";
  const auto placed = [&](const std::string& list, const std::string& word) {
    put("words.txt", list);
    std::string out;
    EXPECT_EQ(levelc("--fill-crossword '" + (work / "words.txt").string() + "'", out), 0) << out;
    EXPECT_EQ(out.find("*"), std::string::npos) << "the mark is not part of the word" << out;
    return out.find("answer: " + word + "\n") != std::string::npos;
  };
  EXPECT_FALSE(placed(sea, "قرش")) << "unmarked, the shark gives way to longer words";
  std::string marked;
  for (size_t at = 0, k = 0; k < 10; ++k) {  // the first ten are the step's own
    const size_t end = sea.find('\n', at);
    marked += "*" + sea.substr(at, end + 1 - at);
    at = end + 1;
  }
  marked += sea.substr(sea.find("مرساة"));
  EXPECT_TRUE(placed(marked, "قرش"));
  EXPECT_TRUE(placed(marked, "شراع"));
}

TEST_F(CrosswordFiller, RefusesWhatItCannotRead) {
  std::string out;
  EXPECT_EQ(levelc("--fill-crossword '" + (work / "missing.txt").string() + "'", out), 2) << out;
  EXPECT_NE(out.find("cannot read the word list"), std::string::npos) << out;
  put("words.txt", "بيت\n");
  EXPECT_EQ(levelc("--fill-crossword '" + (work / "words.txt").string() + "' --size 40", out), 2) << out;
  EXPECT_NE(out.find("--size needs a board side"), std::string::npos) << out;
}

}  // namespace
