#include "CrosswordAnswers.h"

#include <algorithm>
#include <map>

#include "WordForms.h"

#include "game/puzzles/Chars.h"

namespace contentcheck {

namespace {

// The stand's buttons, and the letters its fillers are drawn from (every
// letter but the alphabet's last).
constexpr int kStand = 10;
constexpr int kFillerLetters = game::Chars::count - 1;

int letter_id(const std::string& letter) {
  const auto& a = game::Chars::arr;
  const auto it = std::find(a.begin(), a.end(), letter);
  return it == a.end() ? -1 : int(it - a.begin());
}

struct Question {
  std::vector<int> letters;     // the answer's letter ids
  std::vector<bool> crossed;    // each square: another word crosses it
};

// Whether `word` can be entered for `q`.
bool enterable(const std::vector<std::string>& word, const Question& q) {
  if (word.size() != q.letters.size()) return false;
  std::map<int, int> own;  // the answer's letters left free on the stand
  for (size_t i = 0; i < q.letters.size(); ++i)
    if (!q.crossed[i]) ++own[q.letters[i]];
  const std::set<int> answer(q.letters.begin(), q.letters.end());
  std::set<int> fillers;
  bool differs = false;
  for (size_t i = 0; i < word.size(); ++i) {
    const int id = letter_id(word[i]);
    if (id < 0) return false;
    differs = differs || id != q.letters[i];
    if (q.crossed[i]) {
      if (id != q.letters[i]) return false;
    } else if (answer.count(id)) {
      if (--own[id] < 0) return false;
    } else if (id >= kFillerLetters || !fillers.insert(id).second) {
      return false;
    }
  }
  return differs && int(fillers.size()) <= kStand - int(q.letters.size());
}

}  // namespace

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
  std::map<size_t, std::vector<std::vector<std::string>>> by_length;  // the word list, split into letters
  for (const std::string& w : words) {
    auto l = letters_of(w);
    by_length[l.size()].push_back(std::move(l));
  }
  for (size_t k = 0; k < qus.size(); ++k) {
    Question q;
    std::string answer, shown;
    bool readable = true;
    for (const auto& c : qus[k].value("ans", nlohmann::json::array())) {
      const int cell = c.is_number_integer() ? c.get<int>() : -1;
      const int id = cell >= 0 && size_t(cell) < chars.size() && chars[size_t(cell)].is_number_integer() ? chars[size_t(cell)].get<int>() : -1;
      if (id < 0 || id >= game::Chars::count) {
        readable = false;
        break;
      }
      q.letters.push_back(id);
      answer += game::Chars::arr[size_t(id)];
      q.crossed.push_back(uses[cell] > 1);
      shown += q.crossed.back() ? game::Chars::arr[size_t(id)] : std::string("_");
    }
    if (!readable || q.letters.empty()) continue;
    for (const auto& w : by_length[q.letters.size()])
      if (enterable(w, q)) {
        std::string text;
        for (const std::string& l : w) text += l;
        out.push_back({text, k, answer, shown});
      }
  }
  return out;
}

}  // namespace contentcheck
