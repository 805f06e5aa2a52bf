#include "game/puzzles/question_segments/SegmentPlan.h"

#include <algorithm>

namespace game::question_segments {

namespace {

// Authored boards are small (at most 30 segments, 6 answers); the budget
// only keeps a pathological board (dozens of equal one-letter pieces) from
// freezing the game while it is checked.
constexpr long kBudget = 200000;

class Search {
 public:
  Search(const std::vector<std::string>& texts, std::vector<std::string> open)
      : texts_(texts), open_(std::move(open)), used_(texts.size(), false), left_(open_.size(), true) {}

  bool run(int remaining) {
    if (remaining == 0) return true;
    for (size_t a = 0; a < open_.size(); ++a) {
      if (!left_[a]) continue;
      left_[a] = false;
      if (spell(a, 0, remaining - 1)) return true;
      left_[a] = true;
      if (gave_up) return false;
    }
    return false;
  }

  std::vector<std::pair<size_t, std::vector<int>>> order;  // answer index, segments
  bool gave_up = false;

 private:
  // Extends the build of answer `a` from position `at` (bytes), then goes on
  // to the answers left once it is complete.
  bool spell(size_t a, size_t at, int remaining) {
    if (++steps_ > kBudget) {
      gave_up = true;
      return false;
    }
    const std::string& answer = open_[a];
    if (at == answer.size()) {
      order.emplace_back(a, taps_);
      if (run(remaining)) return true;
      order.pop_back();
      return false;
    }
    std::vector<const std::string*> tried;
    for (size_t s = 0; s < texts_.size(); ++s) {
      const std::string& t = texts_[s];
      if (used_[s] || t.empty() || answer.compare(at, t.size(), t) != 0) continue;
      // Equal pieces are interchangeable: trying one of them is enough.
      if (std::any_of(tried.begin(), tried.end(), [&](const std::string* p) { return *p == t; })) continue;
      tried.push_back(&t);
      const size_t next = at + t.size();
      if (next < answer.size() && solves_another(answer.substr(0, next))) continue;
      used_[s] = true;
      taps_.push_back(int(s));
      if (spell(a, next, remaining)) return true;
      taps_.pop_back();
      used_[s] = false;
      if (gave_up) return false;
    }
    return false;
  }

  bool solves_another(const std::string& partial) const {
    for (size_t b = 0; b < open_.size(); ++b)
      if (left_[b] && open_[b] == partial) return true;
    return false;
  }

  const std::vector<std::string>& texts_;
  std::vector<std::string> open_;
  std::vector<bool> used_;
  std::vector<bool> left_;
  std::vector<int> taps_;
  long steps_ = 0;
};

}  // namespace

Plan plan_builds(const std::vector<std::string>& texts, const std::vector<std::string>& answers,
                 const std::vector<bool>& solved) {
  // One build serves every open question with the same answer.
  std::vector<std::string> open;
  std::vector<int> first_question;
  for (size_t q = 0; q < answers.size(); ++q) {
    if (q < solved.size() && solved[q]) continue;
    if (std::find(open.begin(), open.end(), answers[q]) != open.end()) continue;
    open.push_back(answers[q]);
    first_question.push_back(int(q));
  }
  Plan plan;
  // The empty answer is never built: the game never matches an empty selection.
  if (std::find(open.begin(), open.end(), std::string()) != open.end()) return plan;
  Search search(texts, open);
  plan.found = search.run(int(open.size()));
  plan.gave_up = search.gave_up;
  if (plan.found)
    for (auto& [a, segments] : search.order) plan.builds.push_back({first_question[a], std::move(segments)});
  return plan;
}

}  // namespace game::question_segments
