/*
 * Holds the sorting rules as plain functions on the level record and on lists of placed items,
 * without touching the scene. level_problem() decides whether a level can be built, and its later
 * checks rely on the earlier ones. stands_right() judges each item of a board, and is_sorted()
 * asks whether all its answers are true.
 */
#include "game/puzzles/sorting/web_item7.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/puzzles/LevelLoad.h"

namespace game::sorting {

int places_per_area(int groups) { return groups <= 2 ? 8 : 4; }

int item_count(const web_item7& w) {
  int t = 0;
  for (int n : w.parks) t += n > 0 ? n : 0;
  return t;
}

// An empty board counts as sorted, since all_of over nothing is true.
bool is_sorted(const std::vector<Placed>& board) {
  const std::vector<bool> right = stands_right(board);
  return std::all_of(right.begin(), right.end(), [](bool r) { return r; });
}

// The first pass collects which groups share an area and which areas share a group; the second
// needs both complete. With group 1 in areas 1 and 2 and group 2 in area 3, the items of group 1
// are wrong and those of group 2 right.
std::vector<bool> stands_right(const std::vector<Placed>& board) {
  std::map<int, std::set<int>> groups_in_area, areas_of_group;
  for (const Placed& p : board) {
    groups_in_area[p.area].insert(p.group);
    areas_of_group[p.group].insert(p.area);
  }
  std::vector<bool> right;
  for (const Placed& p : board)
    right.push_back(p.area != 0 && groups_in_area[p.area].size() == 1 && areas_of_group[p.group].size() == 1);
  return right;
}

std::vector<std::string> picture_paths(const web_item7& w, int img_url) {
  std::vector<std::string> out;
  for (size_t k = 0; k < w.parks.size(); ++k)
    for (int b = 1; b <= w.parks[k]; ++b) out.push_back(picture_path(img_url, int(k + 1), b));
  return out;
}

std::string picture_path(int img_url, int group, int item) {
  return "type7/web" + std::to_string(img_url) + "/g" + std::to_string(group) + "/img" + std::to_string(item);
}

lumo::Result<void> level_problem(const web_item7& w) {
  const int n = int(w.parks.size());
  if (n == 0) return lumo::failure("'parks' is empty: the level has no groups");
  if (n > kMaxGroups)
    return lumo::failure("the level has " + std::to_string(n) + " groups; at most " + std::to_string(kMaxGroups) + " fit the row");
  for (int k = 0; k < n; ++k)
    if (w.parks[k] <= 0)
      return lumo::failure("group " + std::to_string(k + 1) + " has " + std::to_string(w.parks[k]) + " items; every group needs one or more");
  const int places = places_per_area(n);
  for (int k = 0; k < n; ++k)
    if (w.parks[k] > places)
      return lumo::failure("group " + std::to_string(k + 1) + " has " + std::to_string(w.parks[k]) + " items; an area holds " +
                           std::to_string(places));
  const int t = item_count(w);
  if (t > kTraySize)
    return lumo::failure("the level has " + std::to_string(t) + " items; the tray holds " + std::to_string(kTraySize));
  // parks[0] exists because an empty list has already returned. build() indexes the texts without
  // a bound check of its own and relies on these sizes.
  if (w.mode != kPictureMode) {
    if (int(w.texts1.size()) < w.parks[0])
      return lumo::failure("group 1 has " + std::to_string(w.parks[0]) + " items but 'texts1' has " +
                           std::to_string(w.texts1.size()) + " texts");
    // Each later group is measured against the whole of texts2, not a running total: groups of 3
    // and 4 items need 4 texts, not 7.
    for (int k = 1; k < n; ++k)
      if (int(w.texts2.size()) < w.parks[k])
        return lumo::failure("group " + std::to_string(k + 1) + " has " + std::to_string(w.parks[k]) + " items but 'texts2' has " +
                             std::to_string(w.texts2.size()) + " texts");
  }
  return {};
}

lumo::Result<web_item7> read_level(std::string_view json) { return puzzles::read_checked(json, &level_problem); }

}  // namespace game::sorting
