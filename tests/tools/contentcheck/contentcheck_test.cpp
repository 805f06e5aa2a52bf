// The content check: each kind of finding on a small catalogue, named by the
// source line that holds it, and the shipped content with nothing to find.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kTool = fs::path(LUMO_BINARY_DIR) / "tools" / "contentcheck";

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

struct CheckRun {
  int status = -1;
  std::string out;
};

// A step of question segments: its questions and answers as JSON.
std::string segments(const std::string& question, const std::string& answer) {
  return R"({"type": 6, "img_url": 1, "json": "{\"hh\":1,\"vv\":1,\"chars\":[\"بي\"],\"qus\":[{\"qus\":\")" + question +
         R"(\",\"ans\":\")" + answer + R"(\"}]}"})";
}

std::string four_pictures(int letters) {
  std::string ids;
  for (int k = 0; k < letters; ++k) ids += std::string(k ? "," : "") + (k % 2 ? "0" : "29");  // ب ا ب ا ...
  return R"({"type": 4, "img_url": 1, "json": "{\"ans\":[)" + ids + R"(],\"btns\":[]}"})";
}

class ContentCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumo_contentcheck_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work = pattern;
  }
  void TearDown() override { fs::remove_all(work); }

  CheckRun check(const std::string& catalogue, const std::string& source = "", const std::string& allowed = "") {
    fs::remove_all(work / "content");
    write(work / "content" / "steps" / "catalogue.json", catalogue);
    if (!source.empty()) write(work / "content" / "levels" / "002.txt", source);
    if (!allowed.empty()) write(work / "content" / "allowed_words.txt", allowed);
    const std::string command = "'" + kTool.string() + "' --content '" + (work / "content").string() + "' > '" +
                                (work / "out.txt").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(work / "out.txt")};
  }
  fs::path work;
};

TEST_F(ContentCheck, FindsWhatAnEditorWouldMarkAndNamesTheLine) {
  const std::string good = segments("ما الذي نسكن فيه؟", "بيت");
  struct Case {
    const char* what;
    std::string catalogue, source, allowed;
    const char* finding;  // empty: nothing to find
  };
  const Case cases[] = {
      {"a clean step", "[" + good + "]", "", "", ""},
      {"a misspelled answer, named by its source line", "[" + good + "," + segments("سؤال", "كتابب") + "]",
       "type: question segments\nquestion: سؤال\nanswer: كتابب\n", "",
       "levels/002.txt:3: 'كتابب' is not in the Arabic dictionary"},
      {"an allowed word with its reason", "[" + good + "," + segments("سؤال", "كتابب") + "]", "",
       "كتابب: a test word\n", ""},
      {"an allowed word without a reason", "[" + good + "]", "", "كتابب\n", "allowed_words.txt:1: an allowed word"},
      {"an allowed word nobody needs", "[" + good + "]", "", "كتابب: a test word\n", "is allowed but no step needs it"},
      {"a question holding its own answer, vowels and all", "[" + segments("أين البَيت؟", "بيت") + "]", "", "",
       "gives away its own answer 'بيت'"},
      {"an answer used twice", "[" + good + "," + segments("ما المنزل؟", "بيت") + "]", "", "",
       "the answer 'بيت' is already used at"},
      {"a presentation form", "[" + segments("ما ﻻ يكون؟", "باب") + "]", "", "", "holds a presentation form (U+FEFB)"},
      {"a tatweel", "[" + segments("ما البـاب؟", "شباك") + "]", "", "", "holds a tatweel"},
      {"stray Latin", "[" + segments("ما كلمة door؟", "باب") + "]", "", "", "holds Latin letters"},
      {"a step with no level", "[" + good + R"(,{"type": 2, "img_url": 2, "json": ""}])", "", "",
       "step 2: has no level yet (a scattered letters step in the plan)"},
      {"a step far smaller than an earlier one", "[" + four_pictures(8) + "," + four_pictures(3) + "]", "", "",
       "step 2 has 3 where step 1 of its type has 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CheckRun r = check(c.catalogue, c.source, c.allowed);
    if (std::string(c.finding).empty()) {
      EXPECT_EQ(r.status, 0) << r.out;
    } else {
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_NE(r.out.find(c.finding), std::string::npos) << r.out;
    }
  }
}

}  // namespace
