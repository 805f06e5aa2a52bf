#pragma once
// The sorting game's level record, as a step's JSON text carries it: the
// question and hint, whether the items are pictures (mode 1) or texts, how
// many items each group has, and the texts. Group 1 takes its texts from
// `texts1`; every later group takes them from `texts2`, each from its start.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonRecord.h"

namespace game {

struct web_item7 {
  std::string qus;
  std::string hint;
  int mode = 0;
  std::vector<int> parks;  // items per group, in group order
  std::vector<std::string> texts1;
  std::vector<std::string> texts2;
  int url = 0;  // carried, not read
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(web_item7, qus, hint, mode, parks, texts1, texts2, url)

namespace sorting {

inline constexpr int kPictureMode = 1;
// Group areas share a 400-unit row; beyond four an item no longer fits one.
inline constexpr int kMaxGroups = 4;
// The tray holds twelve items at their start.
inline constexpr int kTraySize = 12;
// An area holds eight items with two groups, four with more (one column).
int places_per_area(int groups);

// The number of items, T.
int item_count(const web_item7& w);
// The resource path of item b (from 1) of group k (from 1).
std::string picture_path(int img_url, int group, int item);

// Where each item lies: the area it lies in and the group it belongs to.
struct Placed {
  int area = 0;  // 0 for none
  int group = 0;
};
// Whether the board is sorted: every item lies in an area, every area holds
// one group only and no group is spread over two areas, whichever area each
// group went to.
bool is_sorted(const std::vector<Placed>& board);
// For each item, whether it stands right: its area holds its group alone and
// its group lies in that area alone (what its mark tells the player).
std::vector<bool> stands_right(const std::vector<Placed>& board);
// The resource path of every picture the level shows, in group and item order.
std::vector<std::string> picture_paths(const web_item7& w, int img_url);

// Why the board cannot be played as it stands, as a failed check: no
// groups or too many, a group of no items (or fewer), more items than the
// tray or a group more than an area holds, and in text mode too few texts.
lumo::Result<void> level_problem(const web_item7& w);

lumo::Result<web_item7> read_level(std::string_view json);

}  // namespace sorting
}  // namespace game
