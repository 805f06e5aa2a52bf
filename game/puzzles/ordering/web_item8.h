#pragma once
// The ordering game's level record, as a step's JSON text carries it: the
// question and hint, the number of items (and of slots), whether they are
// pictures (mode 1) or texts, and the texts in their true order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonRecord.h"

namespace game {

struct web_item8 {
  std::string qus;
  std::string hint;
  int items = 0;
  int mode = 0;
  std::vector<std::string> texts;  // entry 0 belongs in slot 1
  int url = 0;                     // carried, not read
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(web_item8, qus, hint, items, mode, texts, url)

namespace ordering {

inline constexpr int kPictureMode = 1;
// The column of slots is 600 units tall; seven slots of 85 are the most an item still fits.
inline constexpr int kMaxItems = 7;

// The resource path of every picture the level shows, in true order.
std::vector<std::string> picture_paths(const web_item8& w, int img_url);
// The resource path of the picture whose true position is m (from 1).
std::string picture_path(int img_url, int m);

// Why the board cannot be played as it stands, as a failed check: fewer
// than two items or more than the column holds, and in text mode fewer
// texts than items.
lumo::Result<void> level_problem(const web_item8& w);

lumo::Result<web_item8> read_level(std::string_view json);

}  // namespace ordering
}  // namespace game
