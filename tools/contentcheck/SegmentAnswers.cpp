#include "SegmentAnswers.h"

#include <algorithm>
#include <map>

#include "engine/text/Utf16.h"

namespace contentcheck {

namespace {

// Whether some word of `words` begins with `prefix`: the search stops as soon
// as the joined segments begin no word.
bool begins_a_word(const std::set<std::string>& words, const std::string& prefix) {
  const auto it = words.lower_bound(prefix);
  return it != words.end() && it->compare(0, prefix.size(), prefix) == 0;
}

struct Search {
  const std::set<std::string>& words;
  std::vector<std::string> segments;
  std::map<size_t, std::vector<size_t>> lengths;  // an answer's length -> its questions
  std::set<std::string> answers;
  size_t longest = 0;
  std::vector<bool> taken;
  std::vector<size_t> taps;
  std::map<std::string, SegmentAnswer> found;

  void extend(const std::string& joined, size_t length) {
    if (!joined.empty() && !answers.count(joined) && lengths.count(length) && words.count(joined) && !found.count(joined)) {
      std::string shown;
      for (size_t t : taps) shown += (shown.empty() ? "" : "+") + segments[t];
      found[joined] = {joined, shown, lengths[length]};
    }
    for (size_t k = 0; k < segments.size(); ++k) {
      if (taken[k]) continue;
      const std::string next = joined + segments[k];
      const size_t n = length + lumo::utf16_length(segments[k]);
      if (n > longest || !begins_a_word(words, next)) continue;
      taken[k] = true;
      taps.push_back(k);
      extend(next, n);
      taps.pop_back();
      taken[k] = false;
    }
  }
};

}  // namespace

// What a player can enter on this board, as the game takes it: the segments
// joined in the order tapped, any number of them, each segment once, and a
// question solved the moment the joined text is its answer. The answer card
// shows a star for every letter, so the player knows each answer's length but
// not how many pieces it takes. So every order of distinct segments on the
// board counts (an answer's own pieces, another question's pieces and the
// spare pieces of `extra:` alike) whose joined text is a word as long as some
// answer. A build whose first pieces already spell an answer counts as well:
// the help solves a question and leaves its pieces on the board, and from
// then on those pieces no longer stop the player. Blank segments are never
// tapped, and the board's own answers are not other answers: building one
// solves its question.
std::vector<SegmentAnswer> segment_other_answers(const nlohmann::json& level, const std::set<std::string>& words) {
  Search s{words, {}, {}, {}, 0, {}, {}, {}};
  if (!level.is_object() || !level.contains("chars") || !level.contains("qus") || !level["chars"].is_array() ||
      !level["qus"].is_array())
    return {};
  for (const auto& c : level["chars"])
    if (c.is_string() && !c.get<std::string>().empty()) s.segments.push_back(c.get<std::string>());
  for (size_t q = 0; q < level["qus"].size(); ++q) {
    const auto& rec = level["qus"][q];
    if (!rec.is_object() || !rec.contains("ans") || !rec["ans"].is_string()) continue;
    const std::string answer = rec["ans"].get<std::string>();
    const size_t length = lumo::utf16_length(answer);
    s.answers.insert(answer);
    s.lengths[length].push_back(q);
    s.longest = std::max(s.longest, length);
  }
  s.taken.assign(s.segments.size(), false);
  s.extend("", 0);
  std::vector<SegmentAnswer> out;
  for (auto& [_, a] : s.found) out.push_back(std::move(a));
  return out;
}

}  // namespace contentcheck
