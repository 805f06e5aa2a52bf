/*
 * Checks how catalogue JSON becomes step records, through load on the shipped content and parse on
 * text built in the tests. Outcomes are read from two places: the returned steps and the messages
 * left in the global Log. One bad record costs only its own slot, which stays in the list as an
 * empty step, while a text that can't be read as a list of steps gives an empty result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/resources/Resources.h"
#include "game/steps/StepCatalogue.h"
#include "support/TestEngine.h"

using namespace lumo;
using game::StepCatalogue;

namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  // The Log is shared by the whole process, so a message left by an earlier test could satisfy a
  // contains check or spoil the zero-line check.
  void SetUp() override { Log::get().clear(); }
};

TEST_F(CatalogueTest, ShippedCatalogueHoldsTheHundredStepsInTheirTypeOrder) {
  // The sequence of types, ten steps a row.
  const int rows[10][10] = {
      {1, 1, 4, 4, 2, 1, 7, 2, 6, 4}, {1, 7, 6, 2, 4, 1, 7, 6, 8, 2}, {1, 4, 2, 8, 6, 7, 1, 4, 2, 8},
      {6, 7, 1, 4, 2, 8, 6, 7, 1, 4}, {2, 8, 6, 7, 1, 4, 2, 8, 6, 7}, {1, 4, 2, 8, 6, 7, 1, 4, 2, 8},
      {6, 7, 1, 4, 2, 8, 6, 7, 1, 4}, {2, 8, 6, 7, 1, 4, 2, 8, 6, 7}, {1, 4, 2, 8, 6, 7, 1, 4, 2, 8},
      {6, 7, 1, 4, 2, 8, 6, 7, 1, 4}};
  Resources resources(LUMO_CONTENT_DIR);
  const auto steps = StepCatalogue::load(resources);
  ASSERT_EQ(steps.size(), 100u);
  // Step numbers start at 1 and indices at 0: step 19 is index 18, read from row 1, column 8,
  // which holds 8. The size assertion above keeps the indexing in range.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(steps[size_t(i)].type, rows[i / 10][i % 10]) << "step " << i + 1;
  // The tutorial steps are of the types their tutorials teach.
  EXPECT_EQ(steps[0].type, 1);
  EXPECT_EQ(steps[2].type, 4);
  EXPECT_EQ(steps[4].type, 2);
  EXPECT_EQ(steps[6].type, 7);
  EXPECT_EQ(steps[8].type, 6);
  EXPECT_EQ(steps[18].type, 8);
  EXPECT_EQ(Log::get().lines().size(), 0u) << "the shipped catalogue is clean";
}

TEST_F(CatalogueTest, BadRecordsAreRefusedByStepAndKeepTheirPlace) {
  struct Case {
    std::string record;
    const char* log;  // empty: accepted
  };
  // Deeper than any level: the map re-reads every record, and must not
  // recurse a hundred thousand times to do so.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // A case's position is its step number in the expected message, so inserting one shifts the
  // numbers after it, as well as the fixed indices 0 and 6 checked at the end. The value
  // 4294967297 is 2^32 + 1 and would pass for type 1 if it were cut to 32 bits.
  const Case cases[] = {
      {R"({"type": 2, "img_url": 7, "json": "{\"a\":1}"})", ""},
      {R"({"type": 3, "img_url": 1, "json": ""})", "step 2 refused: unknown type code 3"},
      {R"({"type": "1", "img_url": 1, "json": ""})", "step 3 refused: 'type' must be an integer, not a text"},
      {R"({"type": 4, "img_url": -2, "json": ""})", "step 4 refused: negative picture set -2"},
      {R"({"type": 6, "img_url": 1, "json": {"qus": []}})", "step 5 refused: 'json' must be a text, not an object"},
      {R"([1, 2])", "step 6 refused: the record must be an object, not a list"},
      {R"({"type": 8})", ""},  // absent members keep their defaults
      {R"({"type": 4294967297, "img_url": 1, "json": ""})",
       "step 8 refused: 'type' must be an integer from -2147483648 to 2147483647, not an integer"},
      {R"({"type": 1, "img_url": 1, "json": "", "later": )" + deep + "}",
       "step 9 refused: lists and objects are nested more than 32 deep"},
      {R"({"type": 1, "img_url": 4294967299, "json": ""})", "step 10 refused: 'img_url' must be an integer from"},
      {R"({"type": 7, "img_url": 2147483647})", ""},  // the largest picture set that fits
  };
  std::string text = "[";
  for (size_t i = 0; i < std::size(cases); ++i) text += (i ? "," : "") + cases[i].record;
  text += "]";
  const auto steps = StepCatalogue::parse(text);
  ASSERT_EQ(steps.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Shortened because the deeply nested record alone holds 200000 brackets.
    SCOPED_TRACE(cases[i].record.substr(0, 80));
    const bool refused = *cases[i].log != 0;
    if (refused) {
      EXPECT_TRUE(Log::get().contains(cases[i].log));
      EXPECT_EQ(steps[i].type, 0) << "a refused step stays as an empty slot";
      EXPECT_EQ(steps[i].json, "");
    } else {
      // Type 0 marks a refused slot, so a nonzero type is enough to tell that the record was
      // accepted.
      EXPECT_NE(steps[i].type, 0);
    }
  }
  EXPECT_EQ(steps[0].img_url, 7);
  EXPECT_EQ(steps[0].json, "{\"a\":1}");
  EXPECT_EQ(steps[6].type, 8);
  EXPECT_EQ(steps[6].json, "");
}

TEST_F(CatalogueTest, UnreadableCatalogueGivesNoStepsAndSaysWhy) {
  struct Case {
    const char* text;
    const char* log;
  };
  const Case cases[] = {
      {"[{\"type\": 1,", "step catalogue refused: it is not valid JSON"},
      {"{\"type\": 1}", "step catalogue refused: it must be a list of steps, not an object"},
      {"", "step catalogue refused: it is not valid JSON"},
  };
  for (const auto& c : cases) {
    // The first and last cases expect the same message, so one left over would hide a missing one.
    Log::get().clear();
    EXPECT_TRUE(StepCatalogue::parse(c.text).empty()) << c.text;
    EXPECT_TRUE(Log::get().contains(c.log)) << c.text;
  }
  Resources empty(std::string(LUMO_BINARY_DIR) + "/no-such-content");
  Log::get().clear();
  EXPECT_TRUE(StepCatalogue::load(empty).empty());
  EXPECT_TRUE(Log::get().contains("no step catalogue at 'steps/catalogue'"));
}

}  // namespace
