#pragma once
// The four pictures' level record, as a step's JSON text carries it: the
// answer word as letter ids (first letter first) and the letter shown on
// each of the scene's letter buttons, in button order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonRecord.h"

namespace game {

struct web_item4 {
  int url_img = 0;  // carried, not read: pictures follow the step's own picture number
  std::vector<int> ans;
  std::vector<int> btns;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(web_item4, url_img, ans, btns)

namespace four_pictures {

// The scene's letter buttons: two rows of six.
inline constexpr int kButtons = 12;

// Why the level cannot be played as it stands, as a failed check: `btns`
// with another number of entries than the scene has buttons, a letter id
// outside the alphabet in `ans` or `btns`, an empty answer, one longer than
// the buttons (every letter takes a button of its own), and an answer
// letter that the buttons do not show as often as the answer needs it (the
// word could never be typed).
lumo::Result<void> level_problem(const web_item4& w);

// Parses and checks a step's JSON text.
lumo::Result<web_item4> read_level(std::string_view json);

}  // namespace four_pictures
}  // namespace game
