#pragma once
// Other answers a crossword question allows: the other words its answer's
// own letters spell at its length.
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contentcheck {

struct CrosswordAnswer {
  std::string word;
  size_t question = 0;  // in question order
  std::string answer;
  std::string shown;    // the answer as its solved crossings show it: "_ر_ة"
};

// Every word of `words` that is an anagram of some question's answer in
// `level` (the catalogue's record: "chars" and "qus"), the answer itself
// left out. The stand always holds the answer's letters, each as often as in
// the answer, and a player may answer any question first, before a crossing
// shows a letter, so these are the words every player is given. The stand
// fills its other buttons with letters drawn at random (never one of the
// answer's), and a word that needs one of those depends on the draw: the
// check does not list them. `shown` says which letters the crossings settle
// once they are solved, which a reason may cite.
std::vector<CrosswordAnswer> crossword_other_answers(const nlohmann::json& level, const std::set<std::string>& words);

}  // namespace contentcheck
