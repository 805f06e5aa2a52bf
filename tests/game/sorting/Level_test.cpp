// The level data the launcher refuses, naming the step, and the road from
// the map that keeps the player there.
#include <gtest/gtest.h>

#include <set>

#include "game/steps/Step.h"
#include "game/steps/WebsManger.h"
#include "SortingFixture.h"

using namespace lumo;
using game::Manger7;

namespace {

class SortingLevel : public test::SortingFixture {};

TEST_F(SortingLevel, LevelsThatCannotBePlayedAreRefusedNamingTheStep) {
  // A row pairs a level with the words its refusal must give. img_url picks the picture folder, so
  // 56 reads from type7/web56; the rows that don't set mode 1 pass 0.
  struct Case {
    const char* what;
    const char* json;
    int img_url;
    const char* error;
  };
  // Groups after the first all read texts2 from its start. With parks [1, 1, 2] and one text
  // there, group 2 has enough and group 3, needing two, is the one named. In the last row the
  // first two groups pass and group 3's fourth picture is the one not found.
  const Case cases[] = {
      {"malformed JSON", R"({"parks": [2, )", 0, "parse error"},
      {"a count of the wrong kind", R"({"parks": [2, "two"]})", 0, "'parks[1]' must be an integer"},
      {"no groups", R"({"parks": [], "texts1": ["أ"]})", 0, "no groups"},
      {"a group of no items", R"({"parks": [2, 0], "texts1": ["أ", "ب"], "texts2": []})", 0, "group 2 has 0 items"},
      {"a negative count", R"({"parks": [-1, 2], "texts1": [], "texts2": ["أ", "ب"]})", 0, "group 1 has -1 items"},
      {"too many groups", R"({"mode": 1, "parks": [1, 1, 1, 1, 1]})", 56, "5 groups; at most 4"},
      {"a group larger than an area", R"({"mode": 1, "parks": [5, 1, 1]})", 56, "group 1 has 5 items; an area holds 4"},
      {"more items than the tray", R"({"mode": 1, "parks": [7, 6]})", 56, "13 items; the tray holds 12"},
      {"too few texts for group 1", R"({"parks": [3, 1], "texts1": ["أ", "ب"], "texts2": ["ج"]})", 0,
       "group 1 has 3 items but 'texts1' has 2 texts"},
      {"too few texts for a later group", R"({"parks": [1, 1, 2], "texts1": ["أ"], "texts2": ["ب"]})", 0,
       "group 3 has 2 items but 'texts2' has 1 texts"},
      {"a missing picture", R"({"mode": 1, "parks": [3, 3, 4]})", 56, "the picture type7/web56/g3/img4 is missing"},
  };
  run("scene Map");
  base().now_step = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record is static and outlives a case, so it is emptied first; otherwise the check below
    // could not tell a refused load that wrote to it from leftovers.
    Manger7::web_Item7 = game::web_item7{};
    expect_refused(&game::sorting::load_step, 7, "sorting", c.img_url, c.json, c.error);
    EXPECT_TRUE(Manger7::web_Item7.parks.empty()) << "the record is left as it was";
  }
}

TEST_F(SortingLevel, ARefusedLevelKeepsThePlayerOnTheMapAndAGoodOneReachesTheBoard) {
  store().set_int("step", 7);
  run("scene Main\ntap Main/Menu/Play\nframes 1\nexpect scene Map");
  // The list counts from 0, so index 6 is step 7. The reference lets the test swap the level text
  // in place, and the tap on btn7 then loads it.
  game::Step& step7 = engine.find_one<game::WebsManger>()->Steps_parent().at(6);
  // A copy, since the next line overwrites the original.
  const std::string shipped = step7.json;
  step7.json = R"({"parks": [2, 2], "texts1": ["أ"], "texts2": ["ب", "ج"]})";
  run("tap Map/Scroll/parent_btns/btn7\nwait 3\nframes 2\nexpect scene Map");
  EXPECT_TRUE(Log::get().contains("step 7: sorting level refused: group 1 has 2 items but 'texts1' has 1 texts"));

  step7.json = shipped;
  run("scene Map\ntap Map/Scroll/parent_btns/btn7\nwait 3\nframes 2\nexpect scene Game7");
  EXPECT_EQ(Manger7::img_url, 7);
  EXPECT_EQ(m().items.size(), 4u);
  std::set<std::string> paths;
  // The shuffle may put the items in any order, so the paths are gathered in a set.
  for (const auto& r : m().items) {
    EXPECT_FALSE(r->rawImage->texture.empty());
    const std::string& path = r->rawImage->texture.path;
    // rfind from position 0 finds only a match at the very start, so this is a prefix test: an
    // item of group 2 must show type7/web7/g2/img followed by its number.
    EXPECT_EQ(path.rfind("type7/web7/g" + std::to_string(r->trueGroupID) + "/img", 0), 0u) << path;
    paths.insert(path);
  }
  // Four items and four different paths mean that no picture is used twice.
  EXPECT_EQ(paths, (std::set<std::string>{"type7/web7/g1/img1", "type7/web7/g1/img2", "type7/web7/g2/img1",
                                          "type7/web7/g2/img2"}));
}

}  // namespace
