#pragma once
// Which segments build which answers. A build is only worth following if
// its taps solve its own question at the last one and nothing on the way:
// the game checks after every tap, so a build whose first pieces already
// spell another open answer would solve that one instead and use its
// pieces up. The loader uses this to refuse boards that cannot be won, the
// level compiler to check what an author cut, and the autoplay player to
// choose its taps.
#include <optional>
#include <string>
#include <vector>

namespace game::question_segments {

struct Build {
  int question = 0;           // the first open question with this answer
  std::vector<int> segments;  // indices into the segment texts, in tap order
};

struct Plan {
  std::vector<Build> builds;  // in an order that works, one per distinct open answer
  bool found = false;
  bool gave_up = false;  // the search was cut short: nothing is proven either way
};

// `texts` holds the segments that can still be tapped, by any index the
// caller likes; an empty text is a segment that cannot be (blank or used).
// `answers` and `solved` are the questions, in question order.
Plan plan_builds(const std::vector<std::string>& texts, const std::vector<std::string>& answers,
                 const std::vector<bool>& solved);

// A way to get stuck: builds a player could make, each solving its question,
// after which the open answers can no longer all be built (the player would
// need the help to finish). Nothing when every way of playing the board can
// be finished by taps; `gave_up` is set when the search was cut short.
std::optional<std::vector<Build>> dead_end(const std::vector<std::string>& texts, const std::vector<std::string>& answers,
                            bool& gave_up);

}  // namespace game::question_segments
