// The content check: each kind of finding on a small catalogue, named by the
// source line that holds it; the shipped content with nothing to find is
// checked by ctest's content_check_finds_nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/puzzles/Chars.h"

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

// A step of question segments with several questions: (question, answer).
std::string segments(const std::vector<std::pair<std::string, std::string>>& questions) {
  std::string qus;
  for (const auto& [q, a] : questions)
    qus += std::string(qus.empty() ? "" : ",") + R"({\"qus\":\")" + q + R"(\",\"ans\":\")" + a + R"(\"})";
  return R"({"type": 6, "img_url": 1, "json": "{\"hh\":1,\"vv\":1,\"chars\":[\"بي\"],\"qus\":[)" + qus + R"(]}"})";
}

// A step of question segments whose board is با ب قل م, for باب and قلم: a
// player who joins قلم's قل to باب's ب builds قلب, and ب+قل and م+قل spell
// بقل and مقل. Its source is the step's 002.txt.
std::string door_and_pen() {
  return R"({"type": 6, "img_url": 1, "json": "{\"hh\":1,\"vv\":4,\"chars\":[\"م\",\"ب\",\"قل\",\"با\"],)"
         R"(\"qus\":[{\"qus\":\"ما الذي نفتحه لندخل؟\",\"ans\":\"باب\"},{\"qus\":\"ما الذي نكتب به؟\",\"ans\":\"قلم\"}]}"})";
}
const char* const kDoorAndPenSource =
    "type: question segments\nboard: 1 x 4\nquestion: ما الذي نفتحه لندخل؟\nanswer: با/ب\n"
    "question: ما الذي نكتب به؟\nanswer: قل/م\n";

// A sorting step of words in two groups.
std::string sorting(const std::string& question, const std::string& first, const std::string& second) {
  return R"({"type": 7, "img_url": 1, "json": "{\"mode\":0,\"qus\":\")" + question + R"(\",\"hint\":\"تلميح\",)" +
         R"(\"parks\":[1,1],\"texts1\":[\")" + first + R"(\"],\"texts2\":[\")" + second + R"(\"]}"})";
}

std::string four_pictures(int letters) {
  std::string ids;
  for (int k = 0; k < letters; ++k) ids += std::string(k ? "," : "") + (k % 2 ? "0" : "29");  // ب ا ب ا ...
  return R"({"type": 4, "img_url": 1, "json": "{\"ans\":[)" + ids + R"(],\"btns\":[]}"})";
}

// A four pictures step whose answer is سرعة and whose buttons are its own
// letters: they also spell عسرة and سعرة.
std::string speed() {
  return R"({"type": 4, "img_url": 1, "json": "{\"ans\":[28,34,13,33],\"btns\":[13,33,28,34]}"})";
}

// A scattered letters step of the one word سرعة. On a board of two rows of
// two every cell touches every other, so a drag also traces عسرة and سعرة;
// on one row of four only سرعة and its reverse, which is no word.
std::string scattered_speed(bool square) {
  return std::string(R"({"type": 2, "img_url": 1, "json": "{)") +
         (square ? R"(\"hh\":2,\"vv\":2,\"chars\":[28,34,33,13],\"qus\":[{\"ans\":[0,1,3,2]}])"
                 : R"(\"hh\":1,\"vv\":4,\"chars\":[28,34,13,33],\"qus\":[{\"ans\":[0,1,2,3]}])") +
         R"(}"})";
}

// The square's letters with the one word عسرة: a drag also traces سرعة and سعرة.
std::string scattered_hardship() {
  return R"({"type": 2, "img_url": 1, "json": "{\"hh\":2,\"vv\":2,\"chars\":[28,34,33,13],\"qus\":[{\"ans\":[3,0,1,2]}]}"})";
}

// A crossword of `columns` x `rows` squares holding باب down its first column.
std::string crossword(int columns, int rows) {
  std::string chars;
  for (int k = 0; k < columns * rows; ++k) chars += std::string(k ? "," : "") + (k == 1 ? "0" : k == 0 || k == 2 ? "29" : "-1");
  return R"({"type": 1, "img_url": 1, "json": "{\"hh\":)" + std::to_string(columns) + R"(,\"vv\":)" + std::to_string(rows) +
         R"(,\"chars\":[)" + chars + R"(],\"qus\":[{\"ans\":[0,1,2],\"hint\":\"ما الذي نفتحه لندخل البيت؟\"}]}"})";
}

// A 3 x 3 crossword of `words`, each laid on its cells (a cell two words share
// is where they cross, and holds the same letter in both).
std::string crossword(const std::vector<std::pair<std::string, std::vector<int>>>& words) {
  std::vector<int> cells(9, -1);
  std::string qus;
  for (const auto& [word, at] : words) {
    for (size_t k = 0; k < at.size(); ++k) {
      const std::string letter = word.substr(2 * k, 2);  // every letter of the alphabet is two bytes
      const auto id = std::find(game::Chars::arr.begin(), game::Chars::arr.end(), letter) - game::Chars::arr.begin();
      cells[size_t(at[k])] = int(id);
    }
    std::string ans;
    for (int c : at) ans += std::string(ans.empty() ? "" : ",") + std::to_string(c);
    qus += std::string(qus.empty() ? "" : ",") + R"({\"ans\":[)" + ans + R"(],\"hint\":\"سؤال\"})";
  }
  std::string chars;
  for (int c : cells) chars += std::string(chars.empty() ? "" : ",") + std::to_string(c);
  return R"({"type": 1, "img_url": 1, "json": "{\"hh\":3,\"vv\":3,\"chars\":[)" + chars + R"(],\"qus\":[)" + qus +
         R"(]}"})";
}

// Three words each crossing both others, and three in a chain, where only the
// middle one crosses two.
std::string triangle(const std::string& a, const std::string& b, const std::string& c) {
  const int n = int(a.size() / 2) - 1;  // a and b as long, c one letter shorter or as long
  std::vector<int> first, second, third;
  for (int k = 0; k <= n; ++k) first.push_back(k), second.push_back(n + k);
  for (int k = 0; k < int(c.size() / 2) - 1; ++k) third.push_back(2 * n + k);
  third.push_back(0);
  return crossword({{a, first}, {b, second}, {c, third}});
}
std::string chain(const std::string& a, const std::string& b, const std::string& c) {
  return crossword({{a, {0, 1, 2}}, {b, {2, 3, 4}}, {c, {4, 5, 6}}});
}

class ContentCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumo_contentcheck_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work = pattern;
  }
  void TearDown() override { fs::remove_all(work); }

  // `files` are more files of the content folder: (path in it, text).
  CheckRun check(const std::string& catalogue, const std::string& source = "", const std::string& allowed = "",
                 const std::vector<std::pair<std::string, std::string>>& files = {}) {
    fs::remove_all(work / "content");
    write(work / "content" / "steps" / "catalogue.json", catalogue);
    if (!source.empty()) write(work / "content" / "levels" / "002.txt", source);
    if (!allowed.empty()) write(work / "content" / "allowed_words.txt", allowed);
    for (const auto& [path, text] : files) write(work / "content" / path, text);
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
    std::vector<std::pair<std::string, std::string>> files = {};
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
      {"a step far smaller than the largest earlier one, not the last or the smallest",
       "[" + four_pictures(3) + "," + four_pictures(8) + "," + four_pictures(3) + "]", "", "",
       "step 3 has 3 where step 2 of its type has 8"},
      {"a step of the last quarter below the middle of the quarter before",
       "[" + four_pictures(3) + "," + four_pictures(3) + "," + four_pictures(4) + "," + four_pictures(4) + "," +
           four_pictures(7) + "," + four_pictures(6) + "," + four_pictures(7) + "," + four_pictures(5) + "]",
       "", "", "step 8 has 5, less than the 7 of the middle four pictures step of the quarter before"},
      // Careless spellings that the dictionary accepts as well.
      {"a hamza dropped from its seat", "[" + segments("ما لون الدم؟", "احمر") + "]", "", "",
       "'احمر' may be a careless 'أحمر'"},
      {"heh for teh marbuta", "[" + segments("أين ننام؟", "غرفه") + "]", "", "", "'غرفه' may be a careless 'غرفة'"},
      {"yeh for alef maksura", "[" + segments("أين يعالج المريض؟", "مستشفي") + "]", "", "",
       "'مستشفي' may be a careless 'مستشفى'"},
      {"alef maksura for yeh", "[" + segments("ماذا يفعل الطفل يمشى أم يجري؟", "مشي") + "]", "", "",
       "'يمشى' may be a careless 'يمشي'"},
      // And the reverse: a hamza on a hamzat wasl, teh marbuta for heh, alef
      // maksura for yeh, where the dictionary knows the plain form.
      {"a hamza on the wasl of ابن, which the dictionary accepts", "[" + segments("من إبن الأسد؟", "شبل") + "]", "", "",
       "'إبن' may be a careless 'ابن' (a hamzat wasl takes no hamza"},
      {"a hamza on the wasl of a verbal noun, which the dictionary accepts",
       "[" + segments("ما أستخدام الفأس؟", "قطع") + "]", "", "", "'أستخدام' may be a careless 'استخدام'"},
      {"a hamza on the article, which the dictionary accepts", "[" + segments("ما الذي يحمي ألبيت؟", "سور") + "]", "", "",
       "'ألبيت' may be a careless 'البيت'"},
      {"right hamzas of the shapes a hamzat wasl takes",
       "[" + segments("أستمع لأستاذ يحب إتقان عمل الإنسان مع أصدقاء الأنبياء بألوان", "لون") + "]", "", "", ""},
      {"teh marbuta for heh, which the dictionary lacks", "[" + segments("ما الذي نغسله صباحا؟", "وجة") + "]", "", "",
       "'وجة' is not in the Arabic dictionary and may be a careless 'وجه'"},
      {"alef maksura for yeh, which the dictionary lacks", "[" + segments("ما الذى نفتحه لندخل؟", "باب") + "]", "", "",
       "'الذى' is not in the Arabic dictionary and may be a careless 'الذي'"},
      {"a careless-looking form the editor has reviewed", "[" + segments("ما لون الدم؟", "احمر") + "]", "", "",
       "", {{"reviewed_spellings.txt", "احمر: a test word written so on purpose\n"}}},
      {"a spare piece spelled wrong, named by its source line", "[" + good + "," + segments("سؤال", "قلم") + "]",
       "type: question segments\nquestion: سؤال\nanswer: قل/م\nextra: كتا/بب\n", "",
       "levels/002.txt:4: 'كتابب' is not in the Arabic dictionary"},
      // Giveaways.
      {"a question holding its answer's root", "[" + segments("من يحرس البيت ليلا؟", "حارس") + "]", "", "",
       "gives away the root of its answer 'حارس' in 'يحرس'"},
      {"a question holding the word its answer grows from", "[" + segments("شجرة نعصر ثمرها فنحصل على زيت", "زيتون") + "]",
       "", "", "gives away the root of its answer 'زيتون' in 'زيت'"},
      {"a two-letter answer in its own question", "[" + segments("حيوان اسمه دب", "دب") + "]", "", "",
       "gives away its own answer 'دب'"},
      {"a question printing another answer of the step",
       "[" + segments({{"ما الذي نسكن فيه؟", "بيت"}, {"ما الذي نفتحه لندخل البيت؟", "باب"}}) + "]", "", "",
       "prints 'البيت', the answer 'بيت' of this step"},
      {"an earlier step printing a later step's answer",
       "[" + segments("أين نجد الباب؟", "بيت") + "," + segments("ما الذي نفتحه لندخل؟", "باب") + "]", "", "",
       "prints 'الباب', which step 2 asks for"},
      {"a later step may build on an earlier one",
       "[" + segments("ما الذي نفتحه لندخل؟", "باب") + "," + segments("أين نجد الباب؟", "بيت") + "]", "", "", ""},
      // Repeats across steps, without the article and singular beside plural.
      {"an answer that comes back as an item", "[" + good + "," + sorting("صنف", "البيت", "الشجرة") + "]", "", "",
       "the item 'البيت' comes back from step 1"},
      {"a singular that comes back as a plural", "[" + segments("ما الذي يلمع في السماء؟", "نجمة") + "," +
           sorting("صنف", "النجمات", "الشجرة") + "]", "", "", "the item 'النجمات' comes back from step 1"},
      {"a singular that comes back as its broken plural",
       "[" + segments("بماذا يطير الطائر؟", "جناح") + "," + sorting("صنف", "الأجنحة", "الشجرة") + "]", "", "",
       "catalogue.json: step 1), singular and broken plural"},
      {"a broken plural whose hamza changes its seat", "[" + segments("ماذا نطرح لنعرف؟", "سؤال") + "," +
           sorting("صنف", "الأسئلة", "الشجرة") + "]", "", "", "the item 'الأسئلة' comes back from step 1"},
      {"a word of the same root that is not its plural",
       "[" + segments("من يؤلف القصص؟", "كاتب") + "," + sorting("صنف", "الكتاب", "الشجرة") + "]", "", "", ""},
      // Other words the letters spell at the answer's length.
      {"a word the letters spell that nobody ruled out", "[" + speed() + "]", "", "",
       "step 1: the letters also spell 'سعرة', as long as the answer 'سرعة'",
       {{"other_answers.txt", "check: four pictures from 1\n1 عسرة: hardship; the pictures show speed\n"}}},
      {"every word the letters spell ruled out", "[" + speed() + "]", "", "", "",
       {{"other_answers.txt",
         "check: four pictures from 1\n1 عسرة: hardship; the pictures show speed\n1 سعرة: a calorie; not shown\n"}}},
      {"a word ruled out that the letters do not spell", "[" + speed() + "]", "", "",
       "other_answers.txt:4: 'سريع' is ruled out for step 1",
       {{"other_answers.txt", "check: four pictures from 1\n1 عسرة: hardship\n1 سعرة: a calorie\n1 سريع: fast\n"}}},
      {"steps before the first one the check covers", "[" + speed() + "]", "", "", "",
       {{"other_answers.txt", "check: four pictures from 2\n"}}},
      {"a word traced on a scattered letters board that nobody ruled out", "[" + scattered_speed(true) + "]", "", "",
       "step 1: the letters also spell 'سعرة', as long as the answer 'سرعة'",
       {{"other_answers.txt", "check: scattered letters from 1\n1 عسرة: hardship; the picture shows speed\n"}}},
      {"every word traced on the board ruled out", "[" + scattered_speed(true) + "]", "", "", "",
       {{"other_answers.txt",
         "check: scattered letters from 1\n1 عسرة: hardship; not shown\n1 سعرة: a calorie; not shown\n"}}},
      {"letters a drag cannot join spell nothing on the board", "[" + scattered_speed(false) + "]", "", "", "",
       {{"other_answers.txt", "check: scattered letters from 1\n"}}},
      {"a step inside one of two bounded checks with a word nobody ruled out",
       "[" + scattered_hardship() + "," + scattered_speed(true) + "]", "", "",
       "step 2: the letters also spell 'سعرة', as long as the answer 'سرعة'",
       {{"other_answers.txt", "check: scattered letters from 2 to 2\ncheck: scattered letters from 1 to 1\n"
                              "1 سرعة: speed; not shown\n1 سعرة: a calorie; not shown\n2 عسرة: hardship; not shown\n"}}},
      {"a step past the end of a bounded check", "[" + scattered_speed(true) + "," + scattered_hardship() + "]", "", "", "",
       {{"other_answers.txt",
         "check: scattered letters from 1 to 1\n1 عسرة: hardship; not shown\n1 سعرة: a calorie; not shown\n"}}},
      {"a bounded check that ends before it starts", "[" + scattered_speed(false) + "]", "", "",
       "other_answers.txt:1: a check line reads", {{"other_answers.txt", "check: scattered letters from 3 to 2\n"}}},
      {"a ruled-out word without its reason", "[" + speed() + "]", "", "", "other_answers.txt:2: an other answer is written",
       {{"other_answers.txt", "check: four pictures from 2\n1 عسرة\n"}}},
      {"a word joined from two questions' segments that nobody ruled out", "[" + good + "," + door_and_pen() + "]",
       kDoorAndPenSource, "", "levels/002.txt:4: the segments قل+ب also spell 'قلب', as long as the answers 'باب', 'قلم'",
       {{"other_answers.txt", "check: question segments from 2\n2 بقل: herbs; no question asks for them\n"
                              "2 مقل: eyeballs; no question asks for them\n"}}},
      {"every word the segments spell ruled out", "[" + good + "," + door_and_pen() + "]", kDoorAndPenSource, "", "",
       {{"other_answers.txt", "check: question segments from 2\n2 بقل: herbs; not a door or a pen\n"
                              "2 مقل: eyeballs; not a door or a pen\n2 قلب: a heart; not a door or a pen\n"}}},
      // A crossword's other answers: the answer's own letters, which every
      // stand holds, spell قمل, لقم, مقل and ملق as well; the crossings only
      // show a letter once solved, so مقل is listed though it disagrees with
      // them. Words that need the stand's random filler letters (قدم) are not.
      {"an anagram of an answer that nobody ruled out", "[" + triangle("قلم", "مطر", "رزق") + "]", "", "",
       "the answer's letters also spell 'مقل', as long as the answer 'قلم' (its crossings show ق_م)",
       {{"other_answers.txt", "check: crossword from 1\n1 قمل: lice\n1 لقم: morsels\n1 ملق: flattery\n1 رطم: a stem\n"
                              "1 طمر: he buried\n1 زرق: blue ones\n"}}},
      {"a board whose answers have no other anagram", "[" + crossword({{"باب", {0, 1, 2}}, {"بطة", {2, 5, 8}}}) + "]", "",
       "", "", {{"other_answers.txt", "check: crossword from 1\n"}}},
      {"a crossword as wide and tall as 44 px squares allow", "[" + crossword(8, 8) + "]", "", "", ""},
      {"a crossword too wide for 44 px squares", "[" + crossword(9, 6) + "]", "", "", "squares are 40.0 px, below the 44 px"},
      {"a crossword too tall for 44 px squares", "[" + crossword(8, 9) + "]", "", "", "keep it within 8 x 8"},
      // The crossword's climb per quarter (here a step each): how many of its
      // words cross two others, how long they are, and dense late boards.
      {"crosswords that climb", "[" + triangle("قلم", "مطر", "رزق") + "," + triangle("نهر", "رمز", "زمن") + "," +
           triangle("بحر", "رعد", "درب") + "," + triangle("كتاب", "بيوت", "ترك") + "]", "", "", ""},
      {"a quarter of crosswords looser than the one before",
       "[" + triangle("قلم", "مطر", "رزق") + "," + chain("شمس", "سهم", "مرح") + "," + triangle("نهر", "رمز", "زمن") + "," +
           triangle("بحر", "رعد", "درب") + "]", "", "",
       "the crosswords from step 2: 33.3 % of their words cross two others, less than the 100.0 % of the quarter before"},
      {"a quarter of crosswords with shorter words than the one before",
       "[" + triangle("كتاب", "بيوت", "ترك") + "," + triangle("قلم", "مطر", "رزق") + "," + triangle("نهر", "رمز", "زمن") +
           "," + triangle("بحر", "رعد", "درب") + "]", "", "",
       "the crosswords from step 2: their words average 3.000 letters, shorter than the 3.667 of the quarter before"},
      {"a loose crossword in the second half, though no looser than the quarter before",
       "[" + good + "," + segments("ما الذي نفتحه لندخل؟", "باب") + "," + chain("شمس", "سهم", "مرح") + "," +
           triangle("بحر", "رعد", "درب") + "]", "", "",
       "step 3: 1 of its 3 words cross two others, below the 85 % a crossword of the second half holds"},
      {"a repeat the editor chose", "[" + good + "," + sorting("صنف", "البيت", "الشجرة") + "]", "", "", "",
       {{"repeated_words.txt", "بيت: a test word that comes back on purpose\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CheckRun r = check(c.catalogue, c.source, c.allowed, c.files);
    if (std::string(c.finding).empty()) {
      EXPECT_EQ(r.status, 0) << r.out;
    } else {
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_NE(r.out.find(c.finding), std::string::npos) << r.out;
    }
  }
}

}  // namespace
