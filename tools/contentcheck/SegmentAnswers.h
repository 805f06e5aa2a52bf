#pragma once
// Other answers a question segments board allows: the words a player can
// build from its segments that are as long as one of its answers and are
// none of them.
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contentcheck {

struct SegmentAnswer {
  std::string word;
  std::string taps;               // the segments that spell it, in tap order: "س+ما+ء"
  std::vector<size_t> questions;  // the questions whose answer is as long, in question order
};

// Every word of `words` (sorted, as a set keeps them) that some order of
// distinct segments of `level` (the catalogue's record: "chars" and "qus")
// spells, with as many letters as one of its answers, unless it is one of
// the board's answers. Each word once, with the first taps found.
std::vector<SegmentAnswer> segment_other_answers(const nlohmann::json& level, const std::set<std::string>& words);

}  // namespace contentcheck
