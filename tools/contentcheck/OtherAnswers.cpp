#include "OtherAnswers.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CrosswordAnswers.h"
#include "DictionaryStems.h"
#include "ScatteredLettersOtherAnswers.h"
#include "SegmentAnswers.h"
#include "WordForms.h"
#include "game/puzzles/Chars.h"
#include "game/steps/StepCatalogue.h"

namespace fs = std::filesystem;

namespace contentcheck {

namespace {

using Letters = std::map<std::string, int>;  // letter -> how many

// Whether `word` can be spelled from `pool`, each letter used at most once.
bool spells(const std::vector<std::string>& word, Letters pool) {
  for (const std::string& l : word)
    if (--pool[l] < 0) return false;
  return true;
}

std::string letter(const nlohmann::json& id) {
  if (!id.is_number_integer()) return {};
  const int v = id.get<int>();
  return v >= 0 && v < game::Chars::count ? game::Chars::arr[size_t(v)] : std::string();
}

struct Reviewed {
  std::map<int, std::vector<std::pair<int, int>>> spans;  // type -> the steps checked, first to last
  std::map<std::pair<int, std::string>, int> words;   // (step, word) -> line
  std::vector<Finding> problems;
};

// "check: four pictures from 70" opens a type to the check from a step on,
// "check: scattered letters from 5 to 41" over those steps only (a type may
// have several such lines, as two editors read from both ends);
// "70 اعتراف: why it is not the answer" rules one word out.
Reviewed read_reviewed(const fs::path& file) {
  Reviewed r;
  std::ifstream in(file, std::ios::binary);
  std::string l;
  for (int line = 1; std::getline(in, l); ++line) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.empty() || l[0] == '#') continue;
    const std::string where = file.string() + ":" + std::to_string(line);
    if (l.rfind("check:", 0) == 0) {
      const auto at = l.rfind(" from ");
      const std::string name = at == std::string::npos ? "" : l.substr(6, at - 6);
      const std::string type = name.substr(std::min(name.find_first_not_of(' '), name.size()));
      int code = 0;
      for (int t = 1; t <= 8; ++t)
        if (type == game::StepCatalogue::type_name(t)) code = t;
      if (code != 4 && code != 6 && code != 1 && code != 2) {
        r.problems.push_back({where, "only four pictures, question segments, crossword and scattered letters steps are "
                                     "checked for other answers: 'check: four pictures from N', 'check: question segments "
                                     "from N', 'check: crossword from N', 'check: scattered letters from N'"});
        continue;
      }
      const auto to = l.find(" to ", at);
      const int first = std::atoi(l.c_str() + at + 6);
      const int last = to == std::string::npos ? INT_MAX : std::atoi(l.c_str() + to + 4);
      if (last < first) {
        r.problems.push_back({where, "a check line reads 'check: TYPE from N' or 'check: TYPE from N to M', M not below N"});
        continue;
      }
      r.spans[code].emplace_back(first, last);
      continue;
    }
    std::istringstream fields(l.substr(0, l.find(':')));
    int step = 0;
    std::string word;
    const auto colon = l.find(':');
    const bool reason = colon != std::string::npos && l.find_first_not_of(" \t", colon + 1) != std::string::npos;
    if (!(fields >> step >> word) || !reason) {
      r.problems.push_back({where, "an other answer is written 'step word: why it is not the answer'"});
      continue;
    }
    r.words.emplace(std::make_pair(step, word), line);
  }
  return r;
}

}  // namespace

// Four pictures, question segments and crossword steps are read so far. On
// four pictures the twelve buttons are all the player has, no crossing
// settles a letter, and the game takes the answer alone, so every other word
// they spell at its length is one to rule out; question segments are read as
// SegmentAnswers.h says, crosswords as CrosswordAnswers.h says (the answer's
// own letters, which every stand holds; a word that needs a filler letter
// depends on the draw), scattered letters as ScatteredLettersOtherAnswers.h
// says (the words a drag traces).
bool check_other_answers(const std::vector<LetterStep>& steps, const std::set<std::string>& allowed, const fs::path& content,
                         std::vector<Finding>& found, std::string& error) {
  const fs::path file = content / "other_answers.txt";
  Reviewed reviewed = read_reviewed(file);
  for (Finding& p : reviewed.problems) found.push_back(std::move(p));
  if (reviewed.spans.empty() && reviewed.words.empty()) return true;

  std::set<std::string> words(allowed);
  if (!read_dictionary_stems(words, error)) return false;

  std::set<std::pair<int, std::string>> used;
  for (const LetterStep& s : steps) {
    const auto spans = reviewed.spans.find(s.type);
    if (spans == reviewed.spans.end() ||
        std::none_of(spans->second.begin(), spans->second.end(),
                     [&](const std::pair<int, int>& span) { return span.first <= s.number && s.number <= span.second; }))
      continue;
    const nlohmann::json j = nlohmann::json::parse(s.json, nullptr, false);
    // A word the editor has ruled out for this step, or a finding that asks for it.
    const auto rule_out = [&](const std::string& w, const std::string& where, const std::string& spelled) {
      if (reviewed.words.count({s.number, w})) {
        used.insert({s.number, w});
        return;
      }
      found.push_back({where, spelled + ": mend the step, or rule it out in " + file.string() + " as '" +
                                    std::to_string(s.number) + " " + w + ": why it is not the answer'"});
    };
    if (s.type == 6) {
      for (const SegmentAnswer& a : segment_other_answers(j, words)) {
        std::string as_long;
        for (size_t q : a.questions) as_long += std::string(as_long.empty() ? "'" : ", '") + j["qus"][q]["ans"].get<std::string>() + "'";
        const size_t first = a.questions.front();
        rule_out(a.word, first < s.answers_where.size() ? s.answers_where[first] : s.where,
                 "the segments " + a.taps + " also spell '" + a.word + "', as long as the answer" + (a.questions.size() > 1 ? "s " : " ") + as_long);
      }
      continue;
    }
    if (s.type == 1) {
      for (const CrosswordAnswer& a : crossword_other_answers(j, words)) {
        rule_out(a.word, a.question < s.answers_where.size() ? s.answers_where[a.question] : s.where,
                 "the answer's letters also spell '" + a.word + "', as long as the answer '" + a.answer +
                     "' (its crossings show " + a.shown + ")");
      }
      continue;
    }
    if (s.type == 2) {
      for (const OtherAnswer& a : scattered_letters_other_answers(s.json, words))
        rule_out(a.word, s.where, "the letters also spell '" + a.word + "', as long as the answer '" + a.answer + "'");
      continue;
    }
    if (!j.is_object() || !j.contains("ans") || !j.contains("btns")) continue;
    std::string answer;
    for (const auto& id : j["ans"]) answer += letter(id);
    Letters pool;
    for (const auto& id : j["btns"]) ++pool[letter(id)];
    const size_t length = letters_of(answer).size();
    for (const std::string& w : words) {
      const auto spelled = letters_of(w);
      if (w == answer || spelled.size() != length || !spells(spelled, pool)) continue;
      rule_out(w, s.where, "the letters also spell '" + w + "', as long as the answer '" + answer + "'");
    }
  }
  for (const auto& [key, line] : reviewed.words)
    if (!used.count(key))
      found.push_back({file.string() + ":" + std::to_string(line), "'" + key.second + "' is ruled out for step " +
                                                                       std::to_string(key.first) +
                                                                       ", but the check does not read its letters "
                                                                       "spelling it: remove it"});
  return true;
}

}  // namespace contentcheck
