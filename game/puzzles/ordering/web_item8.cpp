/*
 * Names the ordering game's pictures and refuses levels the column cannot show, with read_level
 * handing level_problem to the shared reader as its check.
 */
#include "game/puzzles/ordering/web_item8.h"

#include "game/puzzles/LevelLoad.h"

namespace game::ordering {

std::vector<std::string> picture_paths(const web_item8& w, int img_url) {
  std::vector<std::string> out;
  // Positions count from 1: img_url 4 with 3 items gives type8/web4/img1 to type8/web4/img3.
  for (int m = 1; m <= w.items; ++m) out.push_back(picture_path(img_url, m));
  return out;
}

std::string picture_path(int img_url, int m) {
  return "type8/web" + std::to_string(img_url) + "/img" + std::to_string(m);
}

lumo::Result<void> level_problem(const web_item8& w) {
  if (w.items < 2)
    return lumo::failure("'items' is " + std::to_string(w.items) + "; an order needs two items or more");
  if (w.items > kMaxItems)
    return lumo::failure("'items' is " + std::to_string(w.items) + "; the column holds " + std::to_string(kMaxItems));
  // Extra texts pass: for 4 items, 5 texts are accepted and 3 are not.
  if (w.mode != kPictureMode && int(w.texts.size()) < w.items)
    return lumo::failure("the level has " + std::to_string(w.items) + " items but 'texts' has " + std::to_string(w.texts.size()) +
                         " texts");
  return {};
}

lumo::Result<web_item8> read_level(std::string_view json) { return puzzles::read_checked(json, &level_problem); }

}  // namespace game::ordering
