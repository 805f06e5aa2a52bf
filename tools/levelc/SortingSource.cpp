#include "SortingSource.h"

#include <set>

#include <nlohmann/json.hpp>

#include "SourceText.h"
#include "game/puzzles/sorting/web_item7.h"

namespace levelc {

namespace {

struct Group {
  int line = 0;
  std::string name;
  std::vector<std::string> words;
  std::vector<PictureSpec> pictures;
};

}  // namespace

std::optional<CompiledStep> compile_sorting_step(const std::string& text, const std::string& file, int step,
                                                 std::vector<std::string>& errors) {
  const size_t errors_before = errors.size();
  auto fail = [&](int line, const std::string& message) {
    errors.push_back(file + ":" + std::to_string(line) + ": " + message);
  };
  game::web_item7 level;
  level.url = step;
  Prompt prompt;
  int last_line = 1;
  std::vector<Group> groups;
  std::set<std::string> seen;  // words and emoji, so that no two items look alike
  for (const KeyLine& l : key_lines(text, file, errors)) {
    last_line = l.line;
    if (take_prompt_line(l, "sorting", prompt, fail)) {
      continue;
    } else if (l.key == "group") {
      groups.push_back({l.line, l.value, {}, {}});
    } else if (l.key == "word" || l.key == "picture") {
      if (groups.empty()) {
        fail(l.line, "an item belongs to a group; write 'group:' first");
        continue;
      }
      Group& g = groups.back();
      const auto item = take_item_line(l, kSortingWordUnits, kSortingPictureWidth, kSortingPictureHeight, seen, fail);
      if (!item) continue;
      if (item->is_word)
        g.words.push_back(item->word);
      else
        g.pictures.push_back(item->picture);
    } else {
      fail(l.line, "unknown key '" + l.key + "' (type, question, hint, group, word, picture)");
    }
  }
  check_prompt(prompt, "sorting", last_line, fail);
  if (groups.size() < 2) fail(last_line, "sorting needs two groups or more");
  size_t words = 0, pictures = 0;
  for (const Group& g : groups) {
    if (g.words.empty() && g.pictures.empty()) fail(g.line, "the group '" + g.name + "' has no items");
    words += g.words.size();
    pictures += g.pictures.size();
  }
  if (words && pictures) fail(groups.front().line, "a level's items are all words or all pictures, not both");
  // Every group after the second would show the second group's words.
  if (words && groups.size() > 2) fail(groups[2].line, "words sort into two groups; three or more need pictures");
  if (errors.size() != errors_before) return std::nullopt;

  level.mode = pictures ? game::sorting::kPictureMode : 0;
  for (const Group& g : groups) level.parks.push_back(int(pictures ? g.pictures.size() : g.words.size()));
  if (!pictures) {
    level.texts1 = groups[0].words;
    level.texts2 = groups[1].words;
  }
  const std::string problem = game::sorting::level_problem(level);
  if (!problem.empty()) {
    fail(groups.front().line, "the game would refuse this level: " + problem);
    return std::nullopt;
  }
  level.qus = prompt.qus;
  level.hint = prompt.hint;
  CompiledStep out;
  out.json = nlohmann::json(level).dump();
  for (size_t k = 0; k < groups.size(); ++k)
    for (size_t b = 0; b < groups[k].pictures.size(); ++b)
      out.pictures.emplace_back(game::sorting::picture_path(step, int(k + 1), int(b + 1)), groups[k].pictures[b]);
  return out;
}

}  // namespace levelc
