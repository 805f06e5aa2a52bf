// The level compiler: the committed catalogue and crossword pictures are
// exactly what it makes from content/levels, it places answers where the
// game looks for them, and it refuses what the game would refuse.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/puzzles/question_segments/web_item6.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(LUMO_CONTENT_DIR);
const fs::path kTool = fs::path(LUMO_BINARY_DIR) / "tools" / "levelc";

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

fs::path temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "lumo_levelc_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

struct ToolRun {
  int status = -1;
  std::string out, err;
};

ToolRun levelc(const std::string& args, const fs::path& work) {
  const fs::path out = work / "stdout.txt", err = work / "stderr.txt";
  const std::string command = "'" + kTool.string() + "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'";
  ToolRun r;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = read(out);
  r.err = read(err);
  return r;
}

// Relative paths of the PNGs under dir.
std::set<std::string> pictures_under(const fs::path& dir) {
  std::set<std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().extension() == ".png") out.insert(fs::relative(e.path(), dir).string());
  return out;
}

struct Pixels {
  int width = 0, height = 0;
  std::string data;  // rows without stride padding
};

Pixels pixels(const fs::path& png) {
  Pixels p;
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    p.width = cairo_image_surface_get_width(s);
    p.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < p.height; ++y) p.data.append(reinterpret_cast<const char*>(d + y * stride), size_t(p.width) * 4);
  }
  cairo_surface_destroy(s);
  return p;
}

class Levelc : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kTool)) << kTool << " is missing: build the levelc target";
    work = temp_dir();
    ASSERT_FALSE(work.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(work, ec);
  }
  // Compiles one source; the level record on success.
  ToolRun compile(const std::string& source, int step = 4, bool pictures = false) {
    write(work / "level.txt", source);
    std::string args = "--level '" + (work / "level.txt").string() + "' --step " + std::to_string(step);
    if (pictures) args += " --out '" + (work / "out").string() + "'";
    return levelc(args, work);
  }
  // A source the compiler must refuse, and what it says.
  struct Refusal {
    const char* what;
    std::string source;
    std::string message;  // after "level.txt:"
  };
  template <size_t N>
  void expect_refused(const Refusal (&cases)[N]) {
    for (const Refusal& c : cases) {
      SCOPED_TRACE(c.what);
      const ToolRun r = compile(c.source);
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("level.txt:" + c.message), std::string::npos) << r.err;
      EXPECT_TRUE(r.out.empty()) << "no level record for a refused source";
    }
  }
  fs::path work;
};

TEST_F(Levelc, CommittedCatalogueAndPicturesAreWhatTheSourcesCompileTo) {
  const ToolRun r = levelc("--content '" + kContent.string() + "' --out '" + (work / "out").string() + "'", work);
  ASSERT_EQ(r.status, 0) << r.err;
  // Byte equality: run levelc (no arguments) and commit what it writes.
  EXPECT_TRUE(read(work / "out" / "steps" / "catalogue.json") == read(kContent / "steps" / "catalogue.json"))
      << "content/steps/catalogue.json differs from what levelc makes of content/levels";
  const auto fresh = pictures_under(work / "out" / "type1");
  EXPECT_EQ(fresh, pictures_under(kContent / "type1")) << "content/type1 holds other pictures than levelc makes";
  EXPECT_FALSE(fresh.empty());
  for (const std::string& name : fresh) {
    const Pixels a = pixels(work / "out" / "type1" / name), b = pixels(kContent / "type1" / name);
    EXPECT_EQ(a.width, b.width) << name;
    EXPECT_EQ(a.height, b.height) << name;
    EXPECT_TRUE(a.data == b.data) << name << " differs from the picture levelc draws";
  }

  // Every crossword step of the plan that has a source is in the catalogue,
  // numbered by its step, and the game accepts it.
  const auto list = nlohmann::json::parse(read(kContent / "steps" / "catalogue.json"));
  ASSERT_EQ(list.size(), 100u);
  for (int step : {1, 2, 6, 11, 16}) {
    SCOPED_TRACE(step);
    const auto& rec = list[size_t(step - 1)];
    EXPECT_EQ(rec["type"], 1);
    EXPECT_EQ(rec["img_url"], step);
    ASSERT_FALSE(rec["json"].get<std::string>().empty());
  }
  // And every question-segments step, which the game accepts as it stands.
  for (int step : {9, 13, 18, 25, 31, 37, 43, 49, 55, 61, 67, 73, 79, 85, 91, 97}) {
    SCOPED_TRACE(step);
    const auto& rec = list[size_t(step - 1)];
    EXPECT_EQ(rec["type"], 6);
    const auto level = game::question_segments::read_level(rec["json"].get<std::string>());
    EXPECT_TRUE(level) << level.error;
  }
}

TEST_F(Levelc, PlacesAnswersByTheGamesCellOrder) {
  // Three columns (the first written is the rightmost), two rows.
  const ToolRun r = compile(R"(# a small board
type: crossword
grid:
  ب ا ب
  ح . ي

answer: باب
clue: تدخل منه
picture: 🚪 #ffe2b8

answer: بح
clue: اثنان
at: down

answer: بي
clue: ثلاثة
picture: 🌳🌷🌼 #dcfce7
)",
                        4, true);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto level = nlohmann::json::parse(r.out);
  EXPECT_EQ(level["hh"], 3);
  EXPECT_EQ(level["vv"], 2);
  EXPECT_EQ(level["url_img"], 4);
  // Column c, row r -> c * vv + r: column 0 is "ب ح", column 1 "ا .", column 2 "ب ي".
  EXPECT_EQ(level["chars"], nlohmann::json({26, 10, 0, -1, 26, 27}));
  ASSERT_EQ(level["qus"].size(), 3u);
  EXPECT_EQ(level["qus"][0]["ans"], nlohmann::json({0, 2, 4}));  // across, right to left
  EXPECT_EQ(level["qus"][0]["hint"], "تدخل منه");
  EXPECT_EQ(level["qus"][1]["ans"], nlohmann::json({0, 1}));     // down
  EXPECT_EQ(level["qus"][2]["ans"], nlohmann::json({4, 5}));
  EXPECT_FALSE(level["qus"][0].contains("isHintOpen"));

  // Pictures only for the questions that have one, by question number.
  EXPECT_EQ(pictures_under(work / "out" / "type1"), (std::set<std::string>{"web4/img1.png", "web4/img3.png"}));
  const Pixels one = pixels(work / "out" / "type1" / "web4" / "img1.png");
  EXPECT_EQ(one.width, 220);
  EXPECT_EQ(one.height, 150);
  const Pixels three = pixels(work / "out" / "type1" / "web4" / "img3.png");
  EXPECT_GT(three.width, 220) << "a few emoji widen the card";
  EXPECT_LE(three.width, 400) << "the game shows nothing wider";
}

TEST_F(Levelc, RefusesWhatTheGameWouldRefuseAndWhatItCannotPlace) {
  const std::string head = "type: crossword\ngrid:\n  ب ا ب\n  ح . ي\n\n";
  const std::string rest = "answer: بح\nclue: ب\nanswer: بي\nclue: ج\n";
  using Case = Refusal;
  const Case cases[] = {
      {"an answer not in the grid", head + "answer: بيت\nclue: أ\n" + rest, "6: 'بيت' is not in the grid"},
      {"an answer found twice", "type: crossword\ngrid:\n  ب ب\n  ب ب\n\nanswer: بب\nclue: أ\n",
       "6: 'بب' is in the grid 4 times"},
      {"the same squares twice", head + "answer: باب\nclue: أ\nanswer: باب\nclue: د\n" + rest,
       "8: the same squares as the question at line 6"},
      {"the same clue twice", head + "answer: باب\nclue: ب\n" + rest, "9: the same clue as the question at line 7"},
      {"a letter outside the alphabet in the grid", "type: crossword\ngrid:\n  ب ا ی\n  ح . ي\n\n",
       "3: 'ی' (U+06CC) is not in the game's alphabet; did you mean ي or ى?"},
      {"a diacritic in an answer", head + "answer: بَاب\nclue: أ\n" + rest, "6: 'َ' (U+064E) is a diacritic"},
      {"a tatweel", head + "answer: بـاب\nclue: أ\n" + rest, "6: the tatweel (U+0640) is not a letter"},
      {"an answer longer than the stand",
       "type: crossword\ngrid:\n  ا ب ت ث ج ح خ د ذ ر ز\n  . . . . . . . . . . .\n\nanswer: ابتثجحخدذرز\nclue: أ\n",
       "6: 'ابتثجحخدذرز' has 11 letters; the letter stand holds 10"},
      {"a letter no answer passes", head + "answer: باب\nclue: أ\nanswer: بح\nclue: ب\n",
       "4: the letter ي in row 2, column 3 belongs to no answer"},
      {"rows of different lengths", "type: crossword\ngrid:\n  ب ا ب\n  ح .\n\nanswer: باب\nclue: أ\n",
       "4: this grid row has 2 cells; the first row has 3"},
      {"letters run together", "type: crossword\ngrid:\n  باب\n\nanswer: باب\nclue: أ\n",
       "3: 'باب' is not one cell"},
      {"a board taller than wide", "type: crossword\ngrid:\n  ب\n  ا\n  ب\n\nanswer: باب\nclue: أ\n",
       "2: the grid has 3 rows and 1 columns"},
      {"no clue", head + "answer: باب\n" + rest, "6: 'باب' has no clue"},
      {"a picture without a colour", head + "answer: باب\nclue: أ\npicture: 🚪\n" + rest,
       "8: a picture is its emoji and a colour"},
      {"a picture of letters", head + "answer: باب\nclue: أ\npicture: باب #ffffff\n" + rest,
       "8: a picture is drawn from emoji only"},
      {"a type levelc does not know", "type: riddle\n", "1: a source opens with its type ('type: crossword', ...); levelc knows no type 'riddle'"},
      {"an unknown key", head + "answer: باب\nhint: أ\n" + rest, "7: unknown key 'hint'"},
  };
  expect_refused(cases);
}

TEST_F(Levelc, ABadContentFolderWritesNothing) {
  std::string plan;
  for (int i = 0; i < 100; ++i) plan += i % 2 ? "2 " : "1 ";
  struct Case {
    const char* what;
    std::string plan;
    std::string file, source;
    std::string message;
  };
  const std::string ok = "type: crossword\ngrid:\n  ب ا ب\n\nanswer: باب\nclue: أ\n";
  const Case cases[] = {
      {"a short plan", plan.substr(2), "001.txt", ok, "plan.txt: the plan lists 99 steps; the game has 100"},
      {"a bad type code", "3 " + plan.substr(2), "001.txt", ok, "plan.txt:1: '3' is not a type code"},
      {"a crossword source for a step of another type", plan, "002.txt", ok, "step 2 is of type 2 in the plan"},
      {"a source the build would not read", plan, "1.txt", ok, "1.txt: not a level source"},
      {"a broken source", plan, "003.txt", "type: crossword\n", "003.txt:1: the source has no 'grid:'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(work / "content");
    fs::remove_all(work / "out");
    write(work / "content" / "levels" / "plan.txt", c.plan);
    write(work / "content" / "levels" / c.file, c.source);
    const ToolRun r = levelc("--content '" + (work / "content").string() + "' --out '" + (work / "out").string() + "'", work);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(work / "out" / "steps" / "catalogue.json"));
  }

  // A good one, over an output folder holding a picture from an earlier version.
  fs::remove_all(work / "content");
  write(work / "content" / "levels" / "plan.txt", plan);
  write(work / "content" / "levels" / "001.txt", ok + "picture: 🚪 #ffe2b8\n");
  write(work / "out" / "type1" / "web1" / "img2.png", "stale");
  write(work / "out" / "type1" / "web3" / "img1.png", "stale");
  const ToolRun r = levelc("--content '" + (work / "content").string() + "' --out '" + (work / "out").string() + "'", work);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto list = nlohmann::json::parse(read(work / "out" / "steps" / "catalogue.json"));
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list[0]["type"], 1);
  EXPECT_EQ(list[1]["type"], 2);
  EXPECT_EQ(list[99]["img_url"], 100);
  EXPECT_FALSE(list[0]["json"].get<std::string>().empty());
  EXPECT_EQ(list[2]["json"], "") << "a step without a source has no level yet";
  EXPECT_EQ(pictures_under(work / "out" / "type1"), (std::set<std::string>{"web1/img1.png"}));
}

// --- question segments ------------------------------------------------------

TEST_F(Levelc, QuestionSegmentsAreShuffledOntoTheBoardWithTheirPiecesApart) {
  const std::string source =
      "type: question segments\nboard: 3 x 4\n"
      "question: نقرأ فيه\nanswer: كت/اب\n"
      "question: تضيء النهار\nanswer: ش/م/س\n"
      "question: نكتب به\nanswer: قل/م\n"
      "extra: با/ب\nblanks: 2\n";
  const ToolRun r = compile(source, 12);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(compile(source, 12).out, r.out) << "the same source makes the same board";
  const auto level = game::question_segments::read_level(r.out);
  ASSERT_TRUE(level) << level.error;
  const game::web_item6& w = *level.value;
  EXPECT_EQ(w.hh, 3);
  EXPECT_EQ(w.vv, 4);
  ASSERT_EQ(w.qus.size(), 3u);
  EXPECT_EQ(w.qus[1].qus, "تضيء النهار");
  EXPECT_EQ(w.qus[1].ans, "شمس");
  std::multiset<std::string> pieces(w.chars.begin(), w.chars.end());
  EXPECT_EQ(pieces, (std::multiset<std::string>{"كت", "اب", "ش", "م", "س", "قل", "م", "با", "ب", "", "", ""}));
  // The board shows chars[11 - k] at place k; places k and k + 1 of one row
  // read one after the other.
  auto place = [&](const std::string& piece, int nth = 0) {
    for (int k = 0; k < 12; ++k)
      if (w.chars[size_t(11 - k)] == piece && nth-- == 0) return k;
    return -1;
  };
  const std::vector<std::pair<std::string, std::string>> followers = {{"كت", "اب"}, {"ش", "م"}, {"م", "س"}, {"قل", "م"}};
  for (const auto& [a, b] : followers)
    for (int n = 0; n < 2; ++n) {
      const int pa = place(a), pb = place(b, n);
      if (pa < 0 || pb < 0) continue;
      EXPECT_FALSE(pb == pa + 1 && pa / 4 == pb / 4) << a << " is followed by " << b << " in reading order";
    }
}

TEST_F(Levelc, QuestionSegmentsRefuseWhatThePlayerCouldNotFinishOrWouldBeMisledBy) {
  const std::string head = "type: question segments\nboard: 3 x 3\n";
  const std::string ok = "question: نقرأ فيه\nanswer: كت/اب\n";
  using Case = Refusal;
  const Case cases[] = {
      {"a board without its size", "type: question segments\nboard: 3\n" + ok, "2: 'board:' is rows x segments in a row"},
      {"a board too tall", "type: question segments\nboard: 7 x 3\n" + ok, "2: the board is 7 x 3; 1 to 6 rows"},
      {"an answer without a question", head + "answer: كت/اب\n", "3: 'answer:' belongs to a question"},
      {"a question without an answer", head + ok + "question: تضيء النهار\n", "5: the question has no 'answer:'"},
      {"the same question twice", head + ok + "question: نقرأ فيه\nanswer: شم/س\n", "5: the same question as at line 3"},
      {"an empty piece", head + "question: نقرأ فيه\nanswer: كت//اب\n", "4: an empty segment"},
      {"a space in an answer", head + "question: نقرأ فيه\nanswer: كت اب\n", "4: 'كت اب' holds a space"},
      {"a diacritic", head + "question: نقرأ فيه\nanswer: كِت/اب\n", "4: 'ِ' (U+0650) is a diacritic"},
      {"a piece that is another answer", head + ok + "question: تقرأ فيها\nanswer: كتاب/ة\n",
       "6: the segment 'كتاب' is by itself the answer of the question at line 3"},
      {"an extra that is an answer", head + ok + "extra: كتاب\n",
       "5: the extra segment 'كتاب' is by itself the answer of the question at line 3"},
      {"a cut that passes another answer", head + "question: نقرأ فيه\nanswer: ك/تاب\nquestion: فن الكتابة\nanswer: كت/اب/ة\n",
       "6: its first pieces spell 'كتاب', the answer of the question at line 3"},
      {"one answer cut two ways", head + ok + "question: نتعلم منه\nanswer: كتا/ب\n",
       "6: the same answer as at line 4, cut another way"},
      {"more segments than cells", "type: question segments\nboard: 1 x 2\n" + ok + "extra: با/ب\n",
       "2: the board has 2 cells for 4 segments"},
      {"a way to get stuck", head + ok + "question: ندخل منه\nanswer: با/ب\n",
       "2: a player can get stuck: after building باب as ب+اب"},
      {"seven questions", head + "question: 1\nanswer: ا/ب\nquestion: 2\nanswer: ا/ت\nquestion: 3\nanswer: ا/ث\n"
                               "question: 4\nanswer: ا/ج\nquestion: 5\nanswer: ا/ح\nquestion: 6\nanswer: ا/خ\n"
                               "question: 7\nanswer: ا/د\n",
       "15: a question too many: the two columns hold 6"},
      {"an unknown key", head + ok + "hint: أ\n", "5: unknown key 'hint'"},
  };
  expect_refused(cases);
}

}  // namespace
