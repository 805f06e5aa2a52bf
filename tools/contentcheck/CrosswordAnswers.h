#pragma once
// Other answers a crossword question allows: the words a player can enter in
// its squares from its letter stand that are as long as its answer, are not
// it, and agree with every crossing letter.
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contentcheck {

struct CrosswordAnswer {
  std::string word;
  size_t question = 0;  // in question order
  std::string answer;
  std::string shown;    // the answer as the crossings show it: "_ر_ة"
};

// Every word of `words` that can go in some question of `level` (the
// catalogue's record: "chars" and "qus"). The stand offers the answer's
// letters and fills its ten buttons with other letters drawn at random, never
// one of the answer's and never the alphabet's last; a square that another
// word crosses shows its letter once that word is solved and takes the button
// of that letter. So a word may put in the free squares the answer's own free
// letters, each as often as there, and any other letter once, as many of them
// as the stand has fillers.
std::vector<CrosswordAnswer> crossword_other_answers(const nlohmann::json& level, const std::set<std::string>& words);

}  // namespace contentcheck
