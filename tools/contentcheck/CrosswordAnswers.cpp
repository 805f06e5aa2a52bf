/*
 * Finds the listed words that are anagrams of a question's answer. The word list is grouped once
 * under each word's sorted letters, then every answer is rebuilt from its cells, sorted the same
 * way and looked up there. The two sides meet only if letters_of cuts a word into the same strings
 * that Chars::arr holds.
 */
#include "CrosswordAnswers.h"

#include <algorithm>
#include <map>

#include "WordForms.h"

#include "game/puzzles/Chars.h"

namespace contentcheck {

std::vector<CrosswordAnswer> crossword_other_answers(const nlohmann::json& level, const std::set<std::string>& words) {
  std::vector<CrosswordAnswer> out;
  if (!level.is_object() || !level.contains("chars") || !level.contains("qus")) return out;
  const nlohmann::json& chars = level["chars"];
  const nlohmann::json& qus = level["qus"];
  if (!chars.is_array() || !qus.is_array()) return out;
  std::map<int, int> uses;  // cell -> the words through it
  for (const auto& q : qus)
    for (const auto& c : q.value("ans", nlohmann::json::array()))
      if (c.is_number_integer()) ++uses[c.get<int>()];
  // The word list by its letters, sorted: an answer's anagrams share its key.
  std::map<std::vector<std::string>, std::vector<std::string>> by_letters;
  for (const std::string& w : words) {
    auto l = letters_of(w);
    std::sort(l.begin(), l.end());
    by_letters[std::move(l)].push_back(w);
  }
  for (size_t k = 0; k < qus.size(); ++k) {
    std::vector<std::string> letters;
    std::string answer, shown;
    bool readable = true;
    for (const auto& c : qus[k].value("ans", nlohmann::json::array())) {
      const int cell = c.is_number_integer() ? c.get<int>() : -1;
      const int id = cell >= 0 && size_t(cell) < chars.size() && chars[size_t(cell)].is_number_integer() ? chars[size_t(cell)].get<int>() : -1;
      // One cell without a valid letter id drops the whole question, as a partial answer would
      // match words of the wrong length.
      if (id < 0 || id >= game::Chars::count) {
        readable = false;
        break;
      }
      const std::string& letter = game::Chars::arr[size_t(id)];
      letters.push_back(letter);
      answer += letter;
      // A cell counted twice or more is a crossing and shows its letter: for cells 3, 4, 5 with
      // only 4 shared, the middle letter shows between two "_".
      shown += uses[cell] > 1 ? letter : std::string("_");
    }
    if (!readable || letters.empty()) continue;
    std::sort(letters.begin(), letters.end());
    const auto same = by_letters.find(letters);
    if (same == by_letters.end()) continue;
    for (const std::string& w : same->second)
      if (w != answer) out.push_back({w, k, answer, shown});
  }
  return out;
}

}  // namespace contentcheck
