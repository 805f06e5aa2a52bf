// The level compiler: the committed catalogue and pictures are exactly what
// it makes from content/levels, it places answers where the game looks for
// them (and lays the scattered letters' words itself), and it refuses what
// the game would refuse.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/puzzles/scattered_letters/web_item2.h"
#include "game/puzzles/Chars.h"
#include "game/puzzles/four_pictures/web_item4.h"
#include "game/puzzles/question_segments/web_item6.h"

namespace fs = std::filesystem;

namespace {

// The committed content tree, which the tests only read; what they write goes into a temporary
// folder.
const fs::path kContent = fs::path(LUMO_CONTENT_DIR);
const fs::path kTool = fs::path(LUMO_BINARY_DIR) / "tools" / "levelc";

// Binary mode keeps every byte as it is, which the byte-for-byte catalogue comparison relies on. A
// file that cannot be opened reads as an empty string rather than raising an error.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the missing parent folders first, since ofstream makes none. The stream is a temporary,
// so the text is flushed and the file closed before the function returns, and levelc can be
// started on it straight away.
void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// mkdtemp replaces the six X's in place, so it needs a mutable buffer, and after the call the
// string holds the real folder name. On failure the result is an empty path, which SetUp asserts
// against.
fs::path temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "lumo_levelc_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// The outcome of one run of the tool. A status of -1 means there was no normal exit, so it matches
// neither the 0 of a success nor the 1 of a refusal.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

// Runs the tool through the shell and captures its two streams in separate files, so a level
// record on stdout can be parsed without messages mixed in. Callers put their own quotes around
// paths in args. The next run overwrites both files, but each ToolRun holds its own copy of the
// text.
ToolRun levelc(const std::string& args, const fs::path& work) {
  const fs::path out = work / "stdout.txt", err = work / "stderr.txt";
  const std::string command = "'" + kTool.string() + "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'";
  ToolRun r;
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code, so it has to be unpacked. A tool killed
  // by a signal gives -1 here, or 128 plus the signal number if the shell reports it. Neither is
  // the 1 that the refusal tests expect, so a crash cannot pass for a refusal.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = read(out);
  r.err = read(err);
  return r;
}

// Relative paths of the PNGs under dir.
std::set<std::string> pictures_under(const fs::path& dir) {
  std::set<std::string> out;
  // The iterator would throw on a missing folder. An empty set makes "no folder" and "no pictures"
  // compare as equal.
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().extension() == ".png") out.insert(fs::relative(e.path(), dir).string());
  return out;
}

// A picture as decoded pixels. Comparing these instead of the PNG files means that two files
// compressed differently still match when they show the same image.
struct Pixels {
  int width = 0, height = 0;
  std::string data;  // rows without stride padding
};

Pixels pixels(const fs::path& png) {
  Pixels p;
  // cairo hands back a surface in an error state rather than null when the file is missing or
  // unreadable. It can therefore be queried and destroyed like any other, and the result stays 0 x
  // 0 with no data.
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    p.width = cairo_image_surface_get_width(s);
    p.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    // Rows start stride bytes apart, and stride may exceed the width in bytes. Only the visible 4
    // bytes a pixel are copied, 680 for a row of 170, because the padding carries no picture and
    // could differ between equal images.
    for (int y = 0; y < p.height; ++y) p.data.append(reinterpret_cast<const char*>(d + y * stride), size_t(p.width) * 4);
  }
  cairo_surface_destroy(s);
  return p;
}

// Gives each test its own temporary folder and two ways to drive the tool on a single source:
// compile() for the record or messages, and expect_refused() for tables of bad sources. Tests that
// need other options call levelc() with the same folder.
class Levelc : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here skips the test body, so a tool that was never built gives one clear
    // message instead of a series of failed expectations.
    ASSERT_TRUE(fs::exists(kTool)) << kTool << " is missing: build the levelc target";
    work = temp_dir();
    ASSERT_FALSE(work.empty());
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when work may still be empty. The error_code
    // overload reports trouble instead of throwing, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(work, ec);
  }
  // Compiles one source; the level record on success.
  ToolRun compile(const std::string& source, int step = 4, bool pictures = false) {
    // Each call overwrites the same level.txt, which is why the expected messages begin with that
    // name. Without --out the tool is asked for the record alone. The fixture does not empty
    // work/out between calls, so one test's picture runs share it.
    write(work / "level.txt", source);
    std::string args = "--level '" + (work / "level.txt").string() + "' --step " + std::to_string(step);
    if (pictures) args += " --out '" + (work / "out").string() + "'";
    return levelc(args, work);
  }
  // A source the compiler must refuse, and what it says.
  struct Refusal {
    // Names the case in the failure trace; it plays no part in the check.
    const char* what;
    std::string source;
    // Begins with the line of the source that must be blamed, counted from 1. It is searched for
    // as a substring, so it may stop before the end of the real message.
    std::string message;  // after "level.txt:"
  };
  template <class Cases>
  void expect_refused(const Cases& cases) {
    // The checks are EXPECTs, so one wrong case does not hide the ones after it. Being a template,
    // the function takes the fixed arrays of most tests as well as a vector built at run time.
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
  // Compiles the real sources into a fresh folder, so the committed files stay untouched and can
  // be compared with the result.
  const ToolRun r = levelc("--content '" + kContent.string() + "' --out '" + (work / "out").string() + "'", work);
  ASSERT_EQ(r.status, 0) << r.err;
  // Byte equality: run levelc (no arguments) and commit what it writes.
  EXPECT_TRUE(read(work / "out" / "steps" / "catalogue.json") == read(kContent / "steps" / "catalogue.json"))
      << "content/steps/catalogue.json differs from what levelc makes of content/levels";
  for (const char* folder : {"type1", "type2", "type4", "type7", "type8"}) {
    SCOPED_TRACE(folder);
    // The sets are compared as wholes, so a committed picture that no source makes any more fails
    // just as a missing one does.
    const auto fresh = pictures_under(work / "out" / folder);
    EXPECT_EQ(fresh, pictures_under(kContent / folder)) << "content/" << folder << " holds other pictures than levelc makes";
    // Without this, a folder for which nothing was drawn would pass by comparing two empty sets.
    EXPECT_FALSE(fresh.empty());
    for (const std::string& name : fresh) {
      // The names are relative and may include subfolders, so the same name finds the counterpart
      // in both trees. A counterpart that cannot be read comes back as 0 x 0 and fails the size
      // checks.
      const Pixels a = pixels(work / "out" / folder / name), b = pixels(kContent / folder / name);
      EXPECT_EQ(a.width, b.width) << name;
      EXPECT_EQ(a.height, b.height) << name;
      // Wrapped in EXPECT_TRUE because EXPECT_EQ would print both pixel buffers on a mismatch.
      EXPECT_TRUE(a.data == b.data) << name << " differs from the picture levelc draws";
    }
  }

  // Every crossword step of the plan that has a source is in the catalogue,
  // numbered by its step, and the game accepts it.
  const auto list = nlohmann::json::parse(read(kContent / "steps" / "catalogue.json"));
  // An ASSERT, because the loops below index the list without a check: step 100 reads list[99].
  ASSERT_EQ(list.size(), 100u);
  for (int step : {1, 2, 6, 11, 16}) {
    SCOPED_TRACE(step);
    const auto& rec = list[size_t(step - 1)];
    EXPECT_EQ(rec["type"], 1);
    EXPECT_EQ(rec["img_url"], step);
    // The level record is stored as a string of JSON inside the catalogue's JSON. It has to be
    // taken out as text and parsed a second time, as read_level does for the other types.
    ASSERT_FALSE(rec["json"].get<std::string>().empty());
  }
  // The same for the scattered letters, each with its one picture.
  for (int step : {5, 8, 14, 20, 23, 29, 35, 41, 47, 53, 59, 65, 71, 77, 83, 89, 95}) {
    SCOPED_TRACE(step);
    const auto& rec = list[size_t(step - 1)];
    EXPECT_EQ(rec["type"], 2);
    EXPECT_EQ(rec["img_url"], step);
    EXPECT_TRUE(game::scattered_letters::read_level(rec["json"].get<std::string>()));
    EXPECT_TRUE(fs::exists(kContent / "type2" / ("img" + std::to_string(step) + ".png")));
  }
  // And every question-segments step, which the game accepts as it stands.
  for (int step : {9, 13, 18, 25, 31, 37, 43, 49, 55, 61, 67, 73, 79, 85, 91, 97}) {
    SCOPED_TRACE(step);
    const auto& rec = list[size_t(step - 1)];
    EXPECT_EQ(rec["type"], 6);
    const auto level = game::question_segments::read_level(rec["json"].get<std::string>());
    EXPECT_TRUE(level) << level.error;
  }
  // Every four-pictures step of the plan, with its four pictures, short answers first.
  size_t longest = 0;
  for (int step : {3, 4, 10, 15, 22, 28, 34, 40, 46, 52, 58, 64, 70, 76, 82, 88, 94, 100}) {
    SCOPED_TRACE(step);
    const auto& rec = list[size_t(step - 1)];
    EXPECT_EQ(rec["type"], 4);
    const auto level = game::four_pictures::read_level(rec["json"].get<std::string>());
    // An ASSERT, since level.value is dereferenced in the lines that follow.
    ASSERT_TRUE(level) << level.error;
    // Compares each answer with the one before it, so the steps in the list above must stay in
    // rising order. Equal lengths pass: 3, 3, 4 is accepted, while 4 followed by 3 fails.
    EXPECT_GE(level.value->ans.size(), longest) << "answers grow longer with the steps";
    longest = level.value->ans.size();
    for (int k = 1; k <= 4; ++k)
      EXPECT_TRUE(fs::exists(kContent / "type4" / ("web" + std::to_string(step)) / ("img" + std::to_string(k) + ".png")))
          << "picture " << k;
  }
}

TEST_F(Levelc, FourPicturesCompileToTheRecordAndFourSquareCards) {
  const std::string pictures = "picture: 🐟 #d6ecff\npicture: 🐙 #ffe0e6\npicture: ⛵ #dff5e3\npicture: 🐚 #fff1c9\n";
  ToolRun r = compile("# the sea\ntype: four pictures\nanswer: بحر\n" + pictures +
                          "letters: س ب م ك ح ل ن ر ت ي ع د\n",
                      3, true);
  ASSERT_EQ(r.status, 0) << r.err;
  auto level = nlohmann::json::parse(r.out);
  // The record holds letter numbers, not text: ب is 26, ح is 10 and ر is 34. The buttons below
  // keep the order of the "letters:" line, so the same three numbers turn up there in the second,
  // fifth and eighth places.
  EXPECT_EQ(level["ans"], nlohmann::json({26, 10, 34}));
  EXPECT_EQ(level["btns"], nlohmann::json({28, 26, 22, 21, 10, 25, 23, 34, 24, 27, 13, 8}));
  EXPECT_EQ(level["url_img"], 3);
  EXPECT_EQ(pictures_under(work / "out" / "type4"),
            (std::set<std::string>{"web3/img1.png", "web3/img2.png", "web3/img3.png", "web3/img4.png"}));
  const Pixels card = pixels(work / "out" / "type4" / "web3" / "img1.png");
  EXPECT_EQ(card.width, 170) << "the card fills its place in the two-by-two frame";
  EXPECT_EQ(card.height, 170);

  // Without "letters:" the buttons hold the answer and decoys, the same ones every time.
  const std::string source = "type: four pictures\nanswer: باب\n" + pictures;
  r = compile(source, 9);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto filled = nlohmann::json::parse(r.out)["btns"].get<std::vector<int>>();
  ASSERT_EQ(filled.size(), 12u);
  // Counts by letter number: باب needs 26 twice and 0, which is ا, once. Exact counts also show
  // that no decoy repeats a letter of the answer.
  EXPECT_EQ(std::count(filled.begin(), filled.end(), 26), 2) << "ب twice, as the answer needs";
  EXPECT_EQ(std::count(filled.begin(), filled.end(), 0), 1);
  EXPECT_EQ(std::set<int>(filled.begin(), filled.end()).size(), 11u) << "ten different decoys";
  // The choice and order of the buttons must depend on nothing but the source and the step. Any
  // other source of chance would make the committed catalogue differ from one run to the next.
  EXPECT_EQ(nlohmann::json::parse(compile(source, 9).out)["btns"], nlohmann::json(filled));
  EXPECT_NE(nlohmann::json::parse(compile(source, 10).out)["btns"], nlohmann::json(filled)) << "another step, another shuffle";
}

TEST_F(Levelc, RefusesFourPicturesTheGameCouldNotPlay) {
  const std::string pic = "picture: 🐟 #d6ecff\npicture: 🐙 #ffe0e6\npicture: ⛵ #dff5e3\n";
  const std::string four = pic + "picture: 🐚 #fff1c9\n";
  const std::string head = "type: four pictures\n";
  // A faulty line is blamed where it stands, while something the source lacks is reported at its
  // last line: head plus four pictures is five lines, hence "5:" for the missing answer. The
  // repeated fish has another colour, which shows that the emoji alone decides whether two
  // pictures are the same.
  const Refusal cases[] = {
      {"three pictures", head + "answer: بحر\n" + pic, "5: the source has 3 pictures; the frame holds 4"},
      {"five pictures", head + "answer: بحر\n" + four + "picture: 🦀 #ffffff\n",
       "7: the source has 5 pictures; the frame holds 4"},
      {"the same picture twice", head + "answer: بحر\n" + pic + "picture: 🐟 #fff1c9\n",
       "6: the same picture as the one at line 3"},
      {"no answer", head + four, "5: the source has no 'answer:'"},
      {"two answers", head + "answer: بحر\nanswer: نهر\n" + four, "3: a second answer; the first one is at line 2"},
      {"an answer of two words", head + "answer: بحر كبير\n" + four, "2: an answer is one word"},
      {"an answer of one letter", head + "answer: ب\n" + four, "2: an answer needs at least two letters"},
      {"an answer too long to tap", head + "answer: مستشفياتك\n" + four, "2: 'مستشفياتك' has 9 letters; at most 8"},
      {"a diacritic", head + "answer: بَحر\n" + four, "2: 'َ' (U+064E) is a diacritic"},
      {"eleven letters", head + "answer: بحر\n" + four + "letters: ب ح ر س م ك ل ن ت ي ع\n",
       "7: 'letters:' lists 11 letters; the scene has 12 buttons"},
      {"letters without the answer's", head + "answer: بحر\n" + four + "letters: ب ح س م ك ل ن ت ي ع د ف\n",
       "7: the game would refuse this level: the answer needs ر"},
      {"letters run together", head + "answer: بحر\n" + four + "letters: بحر س م ك ل ن ت ي ع د ف\n",
       "7: 'بحر' is not one letter"},
      {"a picture of letters", head + "answer: بحر\n" + pic + "picture: بحر #ffffff\n",
       "6: a picture is drawn from emoji only"},
      {"an unknown key", head + "answer: بحر\nclue: ماء\n" + four, "3: unknown key 'clue'"},
  };
  expect_refused(cases);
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
  // In a crossword record hh is the number of columns and vv the number of rows. A scattered
  // letters record uses them the other way round, as tracings() does.
  EXPECT_EQ(level["hh"], 3);
  EXPECT_EQ(level["vv"], 2);
  EXPECT_EQ(level["url_img"], 4);
  // Column c, row r -> c * vv + r: column 0 is "ب ح", column 1 "ا .", column 2 "ب ي".
  EXPECT_EQ(level["chars"], nlohmann::json({26, 10, 0, -1, 26, 27}));
  ASSERT_EQ(level["qus"].size(), 3u);
  // Cells are numbered down each column, so a step to the next column adds vv, here 2, and a step
  // down adds 1. باب reads the same from both ends, so this also fixes that the list starts from
  // the right-hand cell, 0, and not from 4.
  EXPECT_EQ(level["qus"][0]["ans"], nlohmann::json({0, 2, 4}));  // across, right to left
  EXPECT_EQ(level["qus"][0]["hint"], "تدخل منه");
  EXPECT_EQ(level["qus"][1]["ans"], nlohmann::json({0, 1}));     // down
  EXPECT_EQ(level["qus"][2]["ans"], nlohmann::json({4, 5}));
  EXPECT_FALSE(level["qus"][0].contains("isHintOpen"));

  // Pictures only for the questions that have one, by question number.
  EXPECT_EQ(pictures_under(work / "out" / "type1"), (std::set<std::string>{"web4/img1.png", "web4/img3.png"}));
  // The file is img1 because the picture belongs to question 1. Question 2 has none, so the next
  // file is img3: the numbers are not closed up.
  const Pixels one = pixels(work / "out" / "type1" / "web4" / "img1.png");
  EXPECT_EQ(one.width, 220);
  EXPECT_EQ(one.height, 150);
  const Pixels three = pixels(work / "out" / "type1" / "web4" / "img3.png");
  EXPECT_GT(three.width, 220) << "a few emoji widen the card";
  EXPECT_LE(three.width, 400) << "the game shows nothing wider";
}

TEST_F(Levelc, RefusesWhatTheGameWouldRefuseAndWhatItCannotPlace) {
  const std::string head = "type: crossword\ngrid:\n  ب ا ب\n  ح . ي\n\n";
  // These two down words cover ح and ي. With باب across the top, every letter of the grid then
  // belongs to an answer, so a case fails for its own reason and not for a stray letter. The clue
  // ب is also the one repeated in the same-clue case.
  const std::string rest = "answer: بح\nclue: ب\nanswer: بي\nclue: ج\n";
  using Case = Refusal;
  // The two-by-two board of ب holds بب 4 times: across in two rows and down in two columns.
  // Readings in the opposite direction are not counted, or there would be 8. Complaints about the
  // grid's shape point at its "grid:" line, and those about a row or a letter at the row itself.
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
      // Every text of a source reaches the catalogue: none may be broken UTF-8,
      // whatever key (or comment) it stands in.
      {"a clue that is not UTF-8", head + "answer: باب\nclue: \xff\xfe\n" + rest, "7: this line is not valid UTF-8"},
      {"a clue cut inside a letter", head + "answer: باب\nclue: ب\xd8\n" + rest, "7: this line is not valid UTF-8"},
      {"an overlong slash in a picture", head + "answer: باب\nclue: أ\npicture: \xc0\xaf #ffffff\n" + rest,
       "8: this line is not valid UTF-8"},
      {"a surrogate in a comment", "# \xed\xa0\x80\n" + head + "answer: باب\nclue: أ\n" + rest,
       "1: this line is not valid UTF-8"},
  };
  expect_refused(cases);
}

// Every type's source is read by the same reader: the same shape of line is
// refused with the same message, naming that type's keys, and the "type:"
// line is said once, at the top.
TEST_F(Levelc, EveryTypeReadsItsSourceTheSameWay) {
  struct Type {
    const char* name;
    // The list that the message prints in brackets, in this exact order; a key added to a type's
    // reader has to be added here too.
    const char* keys;
  };
  const Type types[] = {
      {"crossword", "type, grid, answer, clue, picture, at"},
      {"scattered letters", "type, picture, size, seed, word, board"},
      {"four pictures", "type, answer, picture, letters"},
      {"question segments", "type, board, question, answer, extra, blanks"},
      {"sorting", "type, question, hint, group, word, picture"},
      {"ordering", "type, question, hint, word, picture"},
  };
  // Three bad sources for each of the six types, 18 cases. Each keeps t.name as a plain pointer,
  // which remains valid after the loop because it points to a string literal.
  std::vector<Refusal> cases;
  for (const Type& t : types) {
    const std::string head = "# a comment\ntype: " + std::string(t.name) + "\n\n";
    cases.push_back({t.name, head + "riddle\n", "4: expected 'key: value' (" + std::string(t.keys) + ")"});
    cases.push_back({t.name, head + "riddle: أ\n", "4: unknown key 'riddle' (" + std::string(t.keys) + ")"});
    // The second "type:" repeats the same value, so it is the repetition that is refused and not a
    // conflict between two types.
    cases.push_back({t.name, head + "type: " + t.name + "\n",
                     "4: a second 'type:'; the source's type is given at line 2"});
  }
  expect_refused(cases);
}

// Every way the letters can be traced on the board through neighbouring
// cells, none twice: what a player's finger could find.
int tracings(const nlohmann::json& level, const std::vector<int>& letters) {
  // Here hh is rows and vv columns, and chars runs row by row: with 3 columns, cell 4 is row 1,
  // column 1, both counted from 0.
  const int rows = level["hh"], columns = level["vv"];
  const std::vector<int> chars = level["chars"];
  std::vector<bool> used(chars.size(), false);
  // A depth-first search: from(cell, k) counts the paths that start at cell and spell the letters
  // from the k-th on. It is a std::function because the lambda has to call itself by name. The
  // letters must not be empty, since letters[0] is read at once.
  std::function<int(int, size_t)> from = [&](int cell, size_t k) {
    if (used[size_t(cell)] || chars[size_t(cell)] != letters[k]) return 0;
    // The last letter has been matched, so this is one complete path. It returns before the cell
    // is marked, so there is nothing to undo.
    if (k + 1 == letters.size()) return 1;
    // Marked only while the paths through this cell are explored and released afterwards, so that
    // another path, or another start, can use the cell again.
    used[size_t(cell)] = true;
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const int r = cell / columns + dr, c = cell % columns + dc;
        // Diagonal cells count as neighbours, and the cell itself is left out. Row and column are
        // checked separately because cell numbers run on across a row's end: with 3 columns, cells
        // 2 and 3 follow each other but do not touch.
        if ((dr || dc) && r >= 0 && r < rows && c >= 0 && c < columns) n += from(r * columns + c, k + 1);
      }
    used[size_t(cell)] = false;
    return n;
  };
  int n = 0;
  // Tries every cell as a start and adds up the results. A word that reads the same from either
  // end would be counted once from each end, so it could never reach the single path the tests ask
  // for; levelc refuses such words.
  for (int cell = 0; cell < rows * columns; ++cell) n += from(cell, 0);
  return n;
}

TEST_F(Levelc, TheFillerLaysEachWordAsItsOnlyPathAndAlwaysTheSameWay) {
  struct Case {
    const char* what;
    std::string words;  // "word:" lines
    std::string size;   // a "size:" line, or ""
    int rows, columns;
  };
  // Spaces are not letters that need a cell. The expected sizes follow from the counts: موز and
  // عنب have 6 letters and fill 2 x 3, the three colours have 11 and leave one blank on 3 x 4, and
  // the last list has exactly 42 for 6 x 7.
  const Case cases[] = {
      {"a small board picked for the words", "word: موز\nword: عنب\n", "", 2, 3},
      {"a blank cell where the letters run out", "word: أحمر\nword: أزرق\nword: بني\n", "", 3, 4},
      {"a board of the author's size", "word: قلم\nword: كتاب\n", "size: 3 x 3\n", 3, 3},
      {"two words in one answer", "word: كرة قدم\nword: ملعب\nword: هدف\n", "", 3, 5},
      {"the largest board", "word: ذرة\nword: مغناطيس\nword: كهرباء\nword: مجهر\nword: تجربة\nword: طاقة\nword: خلية\nword: جاذبية\nword: ضوء\n", "", 6, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string source = "type: scattered letters\npicture: 🍎 #ffd6a5\n" + c.size + c.words;
    const ToolRun first = compile(source, 5);
    ASSERT_EQ(first.status, 0) << first.err;
    // A second, separate run of the tool must give the same text, so the filler may not depend on
    // time or on anything kept from an earlier run.
    EXPECT_EQ(compile(source, 5).out, first.out) << "the same source gives the same board";
    const auto level = nlohmann::json::parse(first.out);
    EXPECT_EQ(level["hh"], c.rows);
    EXPECT_EQ(level["vv"], c.columns);
    EXPECT_EQ(level["url_img"], 5);
    EXPECT_TRUE(game::scattered_letters::read_level(first.out)) << "the game plays it";
    const std::vector<int> chars = level["chars"];
    // Counts, over all the words together, how many answers pass through each cell. The check
    // after the loop wants one for a letter and none for a blank.
    std::vector<int> owners(chars.size(), 0);
    std::istringstream lines(c.words);
    size_t q = 0;
    // q advances with the "word:" lines, so the n-th word is compared with the n-th question; this
    // is what ties the record to the source's order.
    for (std::string line; std::getline(lines, line); ++q) {
      const std::string word = line.substr(6);  // after "word: "
      ASSERT_LT(q, level["qus"].size());
      std::vector<int> letters;
      std::string spelled;
      for (int cell : level["qus"][q]["ans"].get<std::vector<int>>()) {
        // kSpace stands for the gap between two words and is not a cell number, so it must be
        // caught before the value is used as an index. The gap appears in the spelling but not
        // among the letters to trace, so كرة قدم is traced as one path of six.
        if (cell == game::scattered_letters::kSpace) {
          spelled += ' ';
          continue;
        }
        ++owners[size_t(cell)];
        letters.push_back(chars[size_t(cell)]);
        spelled += game::Chars::arr[size_t(chars[size_t(cell)])];
      }
      EXPECT_EQ(spelled, word) << "the answer spells the word, in the source's order";
      EXPECT_EQ(tracings(level, letters), 1) << word << " has one path, so the player finds the one the game takes";
    }
    // After the loop q is the number of words, so this catches questions beyond them. Too few
    // questions are caught by the ASSERT inside the loop.
    EXPECT_EQ(q, level["qus"].size());
    for (size_t cell = 0; cell < chars.size(); ++cell)
      EXPECT_EQ(owners[cell], chars[cell] == -1 ? 0 : 1) << "cell " << cell;
  }
  // A seed draws another board of the same words (the editor's way to one
  // that traces fewer other words); seed 0 is the board without one.
  const std::string words = "type: scattered letters\npicture: 🍎 #ffd6a5\nword: كرة قدم\nword: ملعب\nword: هدف\n";
  // The seed stands after the words here, so it has to take effect wherever it appears in the
  // source.
  const ToolRun plain = compile(words, 5), zero = compile(words + "seed: 0\n", 5), seeded = compile(words + "seed: 7\n", 5);
  ASSERT_EQ(seeded.status, 0) << seeded.err;
  EXPECT_EQ(zero.out, plain.out);
  EXPECT_NE(seeded.out, plain.out);
  EXPECT_EQ(compile(words + "seed: 7\n", 5).out, seeded.out) << "the same seed gives the same board";
}

TEST_F(Levelc, TheBoardChooserCountsTheWordsAPlayerCouldTraceAndPassesOverWordsToAvoid) {
  // On two rows of two every cell touches every other: whatever the seed,
  // سرعة's letters also trace the dictionary's عسرة and سعرة, and no more.
  write(work / "speed.txt", "type: scattered letters\npicture: 🍎 #ffd6a5\nsize: 2 x 2\nseed: 9\nword: سرعة\n");
  const std::string source = "--fewest-words '" + (work / "speed.txt").string() + "' --seeds 5";
  const ToolRun chosen = levelc(source, work);
  ASSERT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(chosen.out.substr(0, chosen.out.find('\n')), "seed: 0") << "the lowest of equal seeds; the source's own seed is not kept";
  // عسرة and سعرة are the two. The count takes in only dictionary words as long as one of the
  // source's own words, here four letters.
  EXPECT_NE(chosen.out.find("traces 2 other dictionary words at its words' lengths (seed 0: 2)"), std::string::npos) << chosen.out;
  // Since all the cells touch, سعرة can be traced on every board this size. Avoiding it leaves no
  // seed to choose, and the tool must fail rather than offer the least bad board.
  const ToolRun avoided = levelc(source + " --avoid 'سعرة'", work);
  EXPECT_EQ(avoided.status, 1);
  EXPECT_NE(avoided.err.find("every board of these seeds traces a word to avoid"), std::string::npos) << avoided.err;
  write(work / "crossword.txt", "type: crossword\n");
  EXPECT_EQ(levelc("--fewest-words '" + (work / "crossword.txt").string() + "'", work).status, 1);
}

TEST_F(Levelc, AHandDrawnBoardIsHeldToTheFillersRules) {
  const std::string head = "type: scattered letters\npicture: 🍎 #ffd6a5\n";
  // Top row first, each row from the right: موز down the right and round, عنب back along the bottom.
  const ToolRun ok = compile(head + "board:\n  م و ز\n  ب ن ع\n\nword: موز\nword: عنب\n");
  ASSERT_EQ(ok.status, 0) << ok.err;
  const auto level = nlohmann::json::parse(ok.out);
  EXPECT_EQ(level["qus"][0]["ans"], (std::vector<int>{0, 1, 2}));
  // Cells are numbered row by row as written, unlike the crossword's columns: م و ز are 0, 1, 2
  // and ب ن ع are 3, 4, 5. عنب starts at the end of its row, hence 5, 4, 3.
  EXPECT_EQ(level["qus"][1]["ans"], (std::vector<int>{5, 4, 3}));

  struct Case {
    const char* what;
    std::string source;
    std::string message;  // after "level.txt:"
  };
  const Case cases[] = {
      {"a word traced two ways", head + "board:\n  ق ل م\n  ل . .\n\nword: قل\nword: لم\n",
       "7: 'قل' can be traced on the board in more than one way"},
      {"a word not on the board", head + "board:\n  م و ز\n  ب ن ع\n\nword: موز\nword: نعم\n",
       "8: 'نعم' cannot be traced on the board"},
      {"a letter in no word", head + "board:\n  م و ز\n  ب ن ع\n\nword: موز\nword: عن\n",
       "5: the letter ب in row 2, column 1 belongs to no word"},
      {"two words through one cell", head + "board:\n  م و ز\n  . ن .\n\nword: موز\nword: ون\n",
       "8: 'ون' passes through row 1, column 2, which 'موز' (line 7) takes"},
      {"a seed beside a drawn board", head + "seed: 3\nboard:\n  م و ز\n  ب ن ع\n\nword: موز\nword: عنب\n",
       "3: a drawn board is laid by hand"},
      {"a size beside a drawn board", head + "size: 2 x 3\nboard:\n  م و ز\n  ب ن ع\n\nword: موز\nword: عنب\n",
       "3: a drawn board has its own size"},
      {"rows of different lengths", head + "board:\n  م و ز\n  ب ن\n\nword: موز\n", "5: this board row has 2 cells"},
      {"a board too wide", head + "board:\n  ا ب ت ث ج ح خ د\n\nword: ابتثجحخد\n", "3: the board is 1 rows of 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun r = compile(c.source);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("level.txt:" + c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST_F(Levelc, RefusesScatteredLettersItCannotLayOrTheGameCouldNotPlay) {
  const std::string head = "type: scattered letters\npicture: 🍎 #ffd6a5\n";
  struct Case {
    const char* what;
    std::string source;
    std::string message;  // after "level.txt:"
  };
  std::string eleven;
  for (const char* w : {"قط", "نمر", "أسد", "فيل", "ذئب", "دب", "حصان", "جمل", "بقرة", "أرنب", "غزال"})
    eleven += std::string("word: ") + w + "\n";
  // On the 2 x 2 board با and اب give two of each letter, all touching, so every ب reaches two ا
  // and no arrangement leaves a single path. The letter counts are plain sums: موز and عنب make 6
  // against 4 cells, and five words of nine letters make 45.
  const Case cases[] = {
      {"words the filler cannot lay one way only", head + "size: 2 x 2\nword: با\nword: اب\n",
       "4: the filler could not lay these words on a board of 2 x 2"},
      {"more letters than the board holds", head + "size: 2 x 2\nword: موز\nword: عنب\n", "3: the words have 6 letters"},
      {"more letters than any board holds",
       head + "word: ابتثجحخدذ\nword: رزسشصضطظع\nword: غفقكلمنهو\nword: يابتثجحخد\nword: ذرزسشصضطظ\n",
       "3: the words have 45 letters; the largest board holds 42"},
      {"a word that reads the same both ways", head + "word: باب\nword: قلم\n", "3: 'باب' reads the same from either end"},
      {"the same word twice", head + "word: قلم\nword: قلم\n", "4: 'قلم' is already a word at line 3"},
      {"a one-letter word", head + "word: م\nword: قلم\n", "3: a word needs at least two letters"},
      {"two spaces", head + "word: كرة  قدم\n", "3: one space, and only between two words"},
      {"eleven words", head + eleven, "13: at most 10 words fit the two word boxes"},
      {"a letter outside the alphabet", head + "word: قلی\n", "3: 'ی' (U+06CC) is not in the game's alphabet"},
      {"a bad size", head + "size: three\nword: قلم\n", "3: a size is rows x columns"},
      {"a seed that is no number", head + "seed: -4\nword: قلم\n", "3: a seed is a number from 0 to 999999"},
      {"a second seed", head + "seed: 1\nseed: 2\nword: قلم\n", "4: a second seed"},
      {"a board larger than the screen", head + "size: 7 x 7\nword: قلم\n", "3: a board is 1 to 6 rows of 1 to 7"},
      {"no picture", "type: scattered letters\nword: قلم\n", "2: the source has no 'picture:'"},
      {"no words", head, "2: the source has no words"},
      {"an unknown key", head + "answer: قلم\n", "3: unknown key 'answer'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun r = compile(c.source);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("level.txt:" + c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << "no level record for a refused source";
  }
}

TEST_F(Levelc, ABadContentFolderWritesNothing) {
  std::string plan;
  // Odd steps get type 1 and even steps type 2. Each entry is two characters long, which lets the
  // cases below cut off exactly one step with substr(2).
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
      {"a clue that is not UTF-8", plan, "001.txt", ok + "answer: اب\nclue: \xe2\x28\xa1\n",
       "001.txt:8: this line is not valid UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from nothing. A source left from the case before would be compiled too, and
    // an old catalogue would upset the check that none was written.
    fs::remove_all(work / "content");
    fs::remove_all(work / "out");
    write(work / "content" / "levels" / "plan.txt", c.plan);
    write(work / "content" / "levels" / c.file, c.source);
    const ToolRun r = levelc("--content '" + (work / "content").string() + "' --out '" + (work / "out").string() + "'", work);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // A single bad source or plan must stop the whole catalogue, not just leave out its own step.
    EXPECT_FALSE(fs::exists(work / "out" / "steps" / "catalogue.json"));
  }

  // A good one, over an output folder holding a picture from an earlier version.
  fs::remove_all(work / "content");
  write(work / "content" / "levels" / "plan.txt", plan);
  write(work / "content" / "levels" / "001.txt", ok + "picture: 🚪 #ffe2b8\n");
  // Two kinds of leftover: a second picture for a step that now has only one, and a picture for a
  // step with no source at all. Both must be gone afterwards. Only the file extension is looked
  // at, so the contents need not be a real PNG.
  write(work / "out" / "type1" / "web1" / "img2.png", "stale");
  write(work / "out" / "type1" / "web3" / "img1.png", "stale");
  const ToolRun r = levelc("--content '" + (work / "content").string() + "' --out '" + (work / "out").string() + "'", work);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto list = nlohmann::json::parse(read(work / "out" / "steps" / "catalogue.json"));
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list[0]["type"], 1);
  EXPECT_EQ(list[1]["type"], 2);
  // Every step of the plan has an entry, in order, and img_url is the step's own number counted
  // from 1.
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
  // Seven pieces from the answers and two extra ones make nine segments. On 3 x 4 = 12 cells that
  // leaves three empty ones, one more than "blanks:" names.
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
  // A multiset, because the order is shuffled and م occurs twice, once for شمس and once for قلم.
  std::multiset<std::string> pieces(w.chars.begin(), w.chars.end());
  EXPECT_EQ(pieces, (std::multiset<std::string>{"كت", "اب", "ش", "م", "س", "قل", "م", "با", "ب", "", "", ""}));
  // The board shows chars[11 - k] at place k; places k and k + 1 of one row
  // read one after the other.
  auto place = [&](const std::string& piece, int nth = 0) {
    // nth is only counted down when the piece matches, thanks to the short circuit of &&. So nth =
    // 0 gives the first place that shows the piece and nth = 1 the second, and -1 means there is
    // no such place.
    for (int k = 0; k < 12; ++k)
      if (w.chars[size_t(11 - k)] == piece && nth-- == 0) return k;
    return -1;
  };
  // Pieces that follow each other within an answer. Side by side on the board they would give the
  // answer away.
  const std::vector<std::pair<std::string, std::string>> followers = {{"كت", "اب"}, {"ش", "م"}, {"م", "س"}, {"قل", "م"}};
  for (const auto& [a, b] : followers)
    for (int n = 0; n < 2; ++n) {
      const int pa = place(a), pb = place(b, n);
      // Most pieces occur once, so their second place does not exist and there is nothing to
      // compare.
      if (pa < 0 || pb < 0) continue;
      // Rows hold 4 places, and dividing by 4 gives the row. Places 3 and 4 follow each other in
      // number but lie on different rows, so a pair split that way is allowed.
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

TEST_F(Levelc, SortingAndOrderingSourcesCompileToTheRecordsTheGameReads) {
  ToolRun r = compile(
      "type: sorting\nquestion: س\nhint: ت\ngroup: أ\nword: تفاحة\nword: موزة\ngroup: ب\nword: جزر\n", 12);
  ASSERT_EQ(r.status, 0) << r.err;
  auto level = nlohmann::json::parse(r.out);
  // One number for each group, its count of items, in the source's order. The words themselves go
  // into texts1 and texts2, one list a group.
  EXPECT_EQ(level["parks"], nlohmann::json({2, 1}));
  EXPECT_EQ(level["texts1"], nlohmann::json({"تفاحة", "موزة"}));
  EXPECT_EQ(level["texts2"], nlohmann::json({"جزر"}));
  EXPECT_EQ(level["mode"], 0);

  r = compile("type: sorting\nquestion: س\nhint: ت\ngroup: أ\npicture: 🍎 #ffd6d6\ngroup: ب\npicture: 🐱 #fde2c8\n"
              "group: ج\npicture: 🚗 #fee2e2\npicture: 🚌 #fef9c3\n",
              12, true);
  ASSERT_EQ(r.status, 0) << r.err;
  level = nlohmann::json::parse(r.out);
  EXPECT_EQ(level["parks"], nlohmann::json({1, 1, 2}));
  // Mode tells the kind of item: 0 for words, as above, and 1 for pictures. Ordering records use 1
  // for pictures too.
  EXPECT_EQ(level["mode"], 1);
  EXPECT_EQ(pictures_under(work / "out" / "type7"),
            (std::set<std::string>{"web12/g1/img1.png", "web12/g2/img1.png", "web12/g3/img1.png", "web12/g3/img2.png"}));
  // Sorting pictures are filed by group and numbered afresh within each, so the second picture of
  // the third group is g3/img2. The card is far smaller than the 170 x 170 one of the four
  // pictures.
  const Pixels card = pixels(work / "out" / "type7" / "web12" / "g3" / "img2.png");
  EXPECT_EQ(card.width, 78);
  EXPECT_EQ(card.height, 58);

  r = compile("type: ordering\nquestion: س\nhint: ت\npicture: 🐜 #fef3c7\npicture: 🐈 #fde2c8\npicture: 🐘 #e5e7eb\n", 19,
              true);
  ASSERT_EQ(r.status, 0) << r.err;
  level = nlohmann::json::parse(r.out);
  EXPECT_EQ(level["items"], 3);
  EXPECT_EQ(level["mode"], 1);
  EXPECT_EQ(pictures_under(work / "out" / "type8"),
            (std::set<std::string>{"web19/img1.png", "web19/img2.png", "web19/img3.png"}));
  r = compile("type: ordering\nquestion: س\nhint: ت\nword: واحد\nword: اثنان\n", 24);
  ASSERT_EQ(r.status, 0) << r.err;
  // An ordering has no groups, so all its words sit in one list, in the order the source gives
  // them.
  EXPECT_EQ(nlohmann::json::parse(r.out)["texts"], nlohmann::json({"واحد", "اثنان"}));
}

TEST_F(Levelc, SortingAndOrderingSourcesAreRefusedWhereTheGameCouldNotPlayThem) {
  const std::string sort = "type: sorting\nquestion: س\nhint: ت\n";
  const std::string order = "type: ordering\nquestion: س\nhint: ت\n";
  struct Case {
    const char* what;
    std::string source;
    std::string message;  // after "level.txt:"
  };
  const Case cases[] = {
      {"one group", sort + "group: أ\nword: تفاحة\nword: موزة\n", "6: sorting needs two groups or more"},
      {"an empty group", sort + "group: أ\nword: تفاحة\ngroup: ب\n", "6: the group 'ب' has no items"},
      {"an item before any group", sort + "word: تفاحة\n", "4: an item belongs to a group"},
      {"words and pictures mixed", sort + "group: أ\nword: تفاحة\ngroup: ب\npicture: 🐱 #fde2c8\n",
       "4: a level's items are all words or all pictures"},
      {"words in three groups", sort + "group: أ\nword: أ\ngroup: ب\nword: ب\ngroup: ج\nword: ج\n",
       "8: words sort into two groups; three or more need pictures"},
      {"the same item twice", sort + "group: أ\nword: تفاحة\ngroup: ب\nword: تفاحة\n",
       "7: 'تفاحة' is already an item of this level"},
      {"a word too long for a card", sort + "group: أ\nword: الحيوانات المفترسة\ngroup: ب\nword: ب\n",
       "5: 'الحيوانات المفترسة' is too long for an item card"},
      {"a group larger than an area",
       sort + "group: أ\npicture: 🍎 #ffffff\npicture: 🍌 #ffffff\npicture: 🍇 #ffffff\npicture: 🍓 #ffffff\n"
              "picture: 🍉 #ffffff\ngroup: ب\npicture: 🐱 #ffffff\ngroup: ج\npicture: 🚗 #ffffff\n",
       "4: the game would refuse this level: group 1 has 5 items; an area holds 4"},
      {"no hint", "type: sorting\nquestion: س\ngroup: أ\nword: أ\ngroup: ب\nword: ب\n", "6: the source has no 'hint:'"},
      {"one item to order", order + "word: واحد\n", "4: the game would refuse this level: 'items' is 1"},
      {"eight items to order", order + "word: ١\nword: ٢\nword: ٣\nword: ٤\nword: ٥\nword: ٦\nword: ٧\nword: ٨\n",
       "4: the game would refuse this level: 'items' is 8; the column holds 7"},
      {"an ordering with a group", order + "group: أ\nword: واحد\nword: اثنان\n", "4: unknown key 'group'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun r = compile(c.source);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("level.txt:" + c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << "no level record for a refused source";
  }
}

}  // namespace
