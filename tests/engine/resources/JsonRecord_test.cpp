/*
 * Checks how JSON text becomes a typed record and back. Three nested record types with default
 * values are registered with the JSON library, and a table of texts is read into the outermost
 * one. Each text must either read, after which a check function looks at the fields, or be refused
 * with a message that says where the trouble is. A last test writes a filled record and reads it
 * back.
 */
#include "engine/resources/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

struct Word {
  std::string text;
  int length = 0;
};
// This form of the macro takes a missing member from a default-constructed record instead of
// throwing, which the cases with absent members rely on.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Word, text, length)

struct Grid {
  int rows = 5;
  int cols = 5;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Grid, rows, cols)

struct Level {
  // Many defaults here differ from zero or empty, so a default that was kept can be told from a
  // field that was merely cleared.
  int id = -1;
  std::string title = "بلا عنوان";
  double speed = 1.5;
  bool locked = true;
  unsigned count = 2;
  Grid grid;
  std::vector<Word> words;
  std::vector<int> sizes{3, 4};
  std::vector<std::string> tags;
};
// The member names given here are also the JSON keys, and they appear in the paths of the error
// messages, such as 'grid.rows' or 'words[1].length'.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Level, id, title, speed, locked, count, grid, words, sizes, tags)

struct Case {
  const char* name;
  std::string text;
  std::function<void(const Level&)> check;  // for texts that must read
  const char* error = nullptr;              // for texts that must be refused: part of the message
};

TEST(JsonRecord, ReadsDefaultsNestingAndRefusesBadText) {
  // A case with a check function must read; one with nullptr there must fail with the given words
  // in its message. The nesting cases count the outer object as a level: 31 lists inside it make
  // 32 and pass, while 32 lists make 33 and are refused. The case of a hundred thousand must give
  // the same message without exhausting the stack.
  const Case cases[] = {
      {"empty object keeps every default", "{}",
       [](const Level& l) {
         EXPECT_EQ(l.id, -1);
         EXPECT_EQ(l.title, "بلا عنوان");
         EXPECT_EQ(l.speed, 1.5);
         EXPECT_TRUE(l.locked);
         EXPECT_EQ(l.grid.rows, 5);
         EXPECT_TRUE(l.words.empty());
         // The default list survives when the member is absent; an empty list in the text, as in a
         // later case, replaces it.
         EXPECT_EQ(l.sizes, (std::vector<int>{3, 4}));
       }},
      {"absent nested members keep their defaults", R"({"id": 7, "grid": {"rows": 9}})",
       [](const Level& l) {
         EXPECT_EQ(l.id, 7);
         EXPECT_EQ(l.grid.rows, 9);
         // The text gives a grid with rows alone, so cols must come from Grid's own default.
         EXPECT_EQ(l.grid.cols, 5);
         EXPECT_EQ(l.title, "بلا عنوان");
       }},
      {"lists of records and of numbers",
       R"({"words": [{"text": "قلم", "length": 3}, {"text": "باب"}], "sizes": [], "tags": ["a"]})",
       [](const Level& l) {
         ASSERT_EQ(l.words.size(), 2u);
         EXPECT_EQ(l.words[0].text, "قلم");
         EXPECT_EQ(l.words[0].length, 3);
         // The second word has no length, so it gets 0 and nothing carried over from the word
         // before it.
         EXPECT_EQ(l.words[1].length, 0);
         EXPECT_TRUE(l.sizes.empty());
         EXPECT_EQ(l.tags, (std::vector<std::string>{"a"}));
       }},
      {"unknown members are ignored, integers fill numbers", R"({"later": [1, {}], "speed": 2})",
       [](const Level& l) { EXPECT_EQ(l.speed, 2.0); }},
      {"byte order mark", "\xEF\xBB\xBF{\"id\": 3}", [](const Level& l) { EXPECT_EQ(l.id, 3); }},
      {"unfinished object", R"({"id": 7,)", nullptr, "parse error at line 1"},
      {"missing comma, line counted", "{\n  \"id\": 7\n  \"title\": \"x\"\n}", nullptr, "line 3"},
      {"empty text", "", nullptr, "parse error"},
      {"bad UTF-8", "{\"title\": \"\xff\"}", nullptr, "UTF-8"},
      {"list at the top", "[1, 2]", nullptr, "the record must be an object, not a list"},
      {"text where an integer belongs", R"({"id": "7"})", nullptr, "'id' must be an integer, not a text"},
      {"fraction where an integer belongs", R"({"id": 2.5})", nullptr, "'id' must be an integer, not a number"},
      {"negative count", R"({"count": -1})", nullptr, "'count' must be an integer of 0 or more"},
      {"integer where a flag belongs", R"({"locked": 1})", nullptr, "'locked' must be true or false"},
      {"null where a text belongs", R"({"title": null})", nullptr, "'title' must be a text, not null"},
      {"nested member", R"({"grid": {"rows": "x"}})", nullptr, "'grid.rows' must be an integer"},
      {"member of a record in a list", R"({"words": [{"text": "a"}, {"length": "3"}]})", nullptr,
       "'words[1].length' must be an integer, not a text"},
      {"element of a list of texts", R"({"tags": ["a", 3]})", nullptr, "'tags[1]' must be a text"},
      {"object where a list belongs", R"({"words": {"text": "a"}})", nullptr, "'words' must be a list, not an object"},
      // Integers the record's int and unsigned fields can hold, and none wider:
      // 4294967297 must not come out as 1.
      {"integer limits", R"({"id": -2147483648, "grid": {"rows": 2147483647}, "count": 4294967295})",
       [](const Level& l) {
         // The outermost values that fit: -2^31 and 2^31 - 1 for int, 2^32 - 1 for unsigned. The
         // cases after this one go past them.
         EXPECT_EQ(l.id, INT32_MIN);
         EXPECT_EQ(l.grid.rows, INT32_MAX);
         EXPECT_EQ(l.count, 4294967295u);
       }},
      {"integer past 32 bits", R"({"id": 4294967297})", nullptr,
       "'id' must be an integer from -2147483648 to 2147483647, not an integer"},
      {"integer below 32 bits", R"({"grid": {"rows": -2147483649}})", nullptr, "'grid.rows' must be an integer from"},
      {"count past 32 bits", R"({"count": 4294967296})", nullptr, "'count' must be an integer from 0 to 4294967295"},
      {"list element past 32 bits", R"({"sizes": [3, 9223372036854775807]})", nullptr, "'sizes[1]' must be an integer from"},
      {"nested as deep as allowed", "{\"later\": " + std::string(31, '[') + std::string(31, ']') + "}",
       [](const Level& l) { EXPECT_EQ(l.id, -1); }},
      {"nested one deeper", "{\"later\": " + std::string(32, '[') + std::string(32, ']') + "}", nullptr,
       "nested more than 32 deep"},
      {"nested a hundred thousand deep", "{\"words\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       nullptr, "nested more than 32 deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lumo::Result<Level> result;
    // Bad text must come back as an error in the result and never as an exception. result is
    // declared outside because the assignment happens inside the macro.
    ASSERT_NO_THROW(result = lumo::read_json_record<Level>(c.text));
    if (c.check) {
      // Stops this test if the read failed, since the check below dereferences the value.
      ASSERT_TRUE(result) << result.error;
      EXPECT_TRUE(result.error.empty());
      c.check(*result.value);
    } else {
      EXPECT_FALSE(result);
      EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
      // The JSON library starts its own exception texts with this marker, so finding it would mean
      // a raw library message was passed on.
      EXPECT_EQ(result.error.find("json.exception"), std::string::npos) << result.error;
    }
  }
}

TEST(JsonRecord, WrittenRecordReadsBackTheSame) {
  Level level;
  level.id = 12;
  // The quotes inside the title have to be escaped on writing and restored on reading.
  level.title = "مستوى \"جديد\"";
  // Differs from the default of 5, so a member lost in writing would read back as 5 and be
  // noticed.
  level.grid.cols = 8;
  level.words = {{"شمس", 3}, {"قمر", 3}};
  level.tags = {"x", "y"};
  const std::string text = lumo::write_json_record(level);
  const auto back = lumo::read_json_record<Level>(text);
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back.value->id, 12);
  EXPECT_EQ(back.value->title, level.title);
  EXPECT_EQ(back.value->grid.cols, 8);
  // Must hold before words[1] is touched below.
  ASSERT_EQ(back.value->words.size(), 2u);
  EXPECT_EQ(back.value->words[1].text, "قمر");
  EXPECT_EQ(back.value->tags, level.tags);
}

}  // namespace
