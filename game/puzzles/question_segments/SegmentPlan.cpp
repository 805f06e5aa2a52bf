#include "game/puzzles/question_segments/SegmentPlan.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>

namespace game::question_segments {

namespace {

// Authored boards are small (at most 30 segments, 6 answers); the budget
// only keeps a pathological board (dozens of equal one-letter pieces) from
// freezing the game while it is checked.
constexpr long kBudget = 200000;

// Every way of building `answer` from the free segments, piece by piece,
// that does not pass through another open answer on the way, until `found`
// says to stop (it returns true) or the budget runs out. Equal pieces are
// interchangeable: trying one of them is enough.
bool spellings(const std::vector<std::string>& texts, const std::vector<bool>& used, const std::string& answer,
               const std::function<bool(const std::string&)>& solves_another, long& steps,
               const std::function<bool(const std::vector<int>&)>& found) {
  std::vector<int> taps;
  std::vector<bool> taken = used;
  std::function<bool(size_t)> extend = [&](size_t at) -> bool {
    if (++steps > kBudget) return false;
    if (at == answer.size()) return found(taps);
    std::vector<const std::string*> tried;
    for (size_t s = 0; s < texts.size(); ++s) {
      const std::string& t = texts[s];
      if (taken[s] || t.empty() || answer.compare(at, t.size(), t) != 0) continue;
      if (std::any_of(tried.begin(), tried.end(), [&](const std::string* p) { return *p == t; })) continue;
      tried.push_back(&t);
      const size_t next = at + t.size();
      if (next < answer.size() && solves_another(answer.substr(0, next))) continue;
      taken[s] = true;
      taps.push_back(int(s));
      const bool stop = extend(next);
      taps.pop_back();
      taken[s] = false;
      if (stop || steps > kBudget) return stop;
    }
    return false;
  };
  return extend(0);
}

// Builds the open answers one after the other, each in every way the
// free segments allow, until all are built.
class Search {
 public:
  Search(const std::vector<std::string>& texts, std::vector<std::string> open)
      : texts_(texts), open_(std::move(open)), used_(texts.size(), false), left_(open_.size(), true) {}

  bool run(int remaining) {
    if (remaining == 0) return true;
    for (size_t a = 0; a < open_.size(); ++a) {
      if (!left_[a]) continue;
      left_[a] = false;
      const bool done = spellings(
          texts_, used_, open_[a], [this](const std::string& partial) { return solves_another(partial); }, steps_,
          [&](const std::vector<int>& taps) {
            for (int s : taps) used_[size_t(s)] = true;
            order.emplace_back(a, taps);
            const bool won = run(remaining - 1);
            if (!won) order.pop_back();
            for (int s : taps) used_[size_t(s)] = false;
            return won || steps_ > kBudget;
          });
      if (done) return steps_ <= kBudget;
      left_[a] = true;
      if (steps_ > kBudget) return false;
    }
    return false;
  }

  bool gave_up() const { return steps_ > kBudget; }
  std::vector<std::pair<size_t, std::vector<int>>> order;  // answer index, segments

 private:
  bool solves_another(const std::string& partial) const {
    for (size_t b = 0; b < open_.size(); ++b)
      if (left_[b] && open_[b] == partial) return true;
    return false;
  }

  const std::vector<std::string>& texts_;
  std::vector<std::string> open_;
  std::vector<bool> used_;
  std::vector<bool> left_;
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
  plan.gave_up = search.gave_up();
  if (plan.found)
    for (auto& [a, segments] : search.order) plan.builds.push_back({first_question[a], std::move(segments)});
  return plan;
}

std::optional<std::vector<Build>> dead_end(const std::vector<std::string>& texts, const std::vector<std::string>& answers,
                            bool& gave_up) {
  gave_up = false;
  if (texts.size() > 64) {
    gave_up = true;
    return std::nullopt;
  }
  long steps = 0;
  std::set<std::pair<uint64_t, uint64_t>> seen;  // (segments used, questions solved)
  std::vector<Build> path;
  std::vector<bool> used(texts.size(), false), solved(answers.size(), false);
  std::function<bool()> stuck = [&]() -> bool {
    if (steps > kBudget) return false;
    uint64_t u = 0, q = 0;
    for (size_t i = 0; i < used.size(); ++i) u |= uint64_t(used[i]) << i;
    for (size_t i = 0; i < solved.size(); ++i) q |= uint64_t(solved[i]) << i;
    if (!seen.insert({u, q}).second) return false;
    std::vector<std::string> free_texts = texts;
    for (size_t i = 0; i < texts.size(); ++i)
      if (used[i]) free_texts[i].clear();
    const Plan plan = plan_builds(free_texts, answers, solved);
    if (plan.gave_up) {
      steps = kBudget + 1;
      return false;
    }
    if (!plan.found) return true;
    for (size_t a = 0; a < answers.size(); ++a) {
      if (solved[a] || std::find(answers.begin(), answers.begin() + long(a), answers[a]) != answers.begin() + long(a))
        continue;
      auto other_open = [&](const std::string& partial) {
        for (size_t b = 0; b < answers.size(); ++b)
          if (!solved[b] && answers[b] == partial) return true;
        return false;
      };
      std::vector<std::vector<int>> ways;
      spellings(texts, used, answers[a], other_open, steps, [&](const std::vector<int>& w) {
        ways.push_back(w);
        return false;
      });
      for (const std::vector<int>& w : ways) {
        const std::vector<bool> solved_before = solved;
        for (int s : w) used[size_t(s)] = true;
        for (size_t b = 0; b < answers.size(); ++b)
          if (answers[b] == answers[a]) solved[b] = true;
        path.push_back({int(a), w});
        if (stuck()) return true;
        path.pop_back();
        solved = solved_before;
        for (int s : w) used[size_t(s)] = false;
      }
    }
    return false;
  };
  const bool found = stuck();
  gave_up = steps > kBudget;
  if (!found) return std::nullopt;
  return path;
}

}  // namespace game::question_segments
