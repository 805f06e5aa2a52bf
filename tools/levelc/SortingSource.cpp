/*
 * Turns the text of a sorting level into its JSON record and the list of pictures that go with it.
 * Key lines are first gathered into groups, and reading carries on after a mistake, so one run can
 * report several. A source with no reports then fills the level, and the game's own check must
 * accept that level before a result is returned.
 */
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

std::optional<CompiledStep> compile_sorting(const std::string& text, int step, Diagnostics& diag) {
  game::web_item7 level;
  level.url = step;
  Prompt prompt;
  int last_line = 1;
  std::vector<Group> groups;
  std::set<std::string> seen;  // words and emoji, so that no two items look alike
  SourceReader lines(text, diag, "type, question, hint, group, word, picture");
  for (KeyLine l; lines.next(l);) {
    last_line = l.line;
    if (take_prompt_line(l, prompt, diag)) {
      continue;
    } else if (l.key == "group") {
      groups.push_back({l.line, l.value, {}, {}});
    } else if (l.key == "word" || l.key == "picture") {
      if (groups.empty()) {
        diag.at(l.line, "an item belongs to a group; write 'group:' first");
        continue;
      }
      Group& g = groups.back();
      const auto item = take_item_line(l, kSortingWordUnits, kSortingPictureWidth, kSortingPictureHeight, seen, diag);
      if (!item) continue;
      if (item->is_word)
        g.words.push_back(item->word);
      else
        g.pictures.push_back(item->picture);
    } else {
      lines.unknown(l);
    }
  }
  check_prompt(prompt, last_line, diag);
  if (groups.size() < 2) diag.at(last_line, "sorting needs two groups or more");
  size_t words = 0, pictures = 0;
  for (const Group& g : groups) {
    if (g.words.empty() && g.pictures.empty()) diag.at(g.line, "the group '" + g.name + "' has no items");
    words += g.words.size();
    pictures += g.pictures.size();
  }
  if (words && pictures) diag.at(groups.front().line, "a level's items are all words or all pictures, not both");
  // Every group after the second would show the second group's words.
  if (words && groups.size() > 2) diag.at(groups[2].line, "words sort into two groups; three or more need pictures");
  // Past this point there are at least two groups, none empty, and all items are of one kind.
  // Words also mean exactly two groups, so groups[0] and groups[1] below hold them all.
  if (!diag.clean()) return std::nullopt;

  level.mode = pictures ? game::sorting::kPictureMode : 0;
  // One count per group, in source order: three pictures, then two, give {3, 2}.
  for (const Group& g : groups) level.parks.push_back(int(pictures ? g.pictures.size() : g.words.size()));
  if (!pictures) {
    level.texts1 = groups[0].words;
    level.texts2 = groups[1].words;
  }
  const lumo::Result<void> playable = game::sorting::level_problem(level);
  if (!playable) {
    diag.at(groups.front().line, "the game would refuse this level: " + playable.error);
    return std::nullopt;
  }
  level.qus = prompt.qus;
  level.hint = prompt.hint;
  CompiledStep out;
  out.json = nlohmann::json(level).dump();
  // Paths count from 1: the second group's first picture (k = 1, b = 0) is asked for as (step, 2,
  // 1).
  for (size_t k = 0; k < groups.size(); ++k)
    for (size_t b = 0; b < groups[k].pictures.size(); ++b)
      out.pictures.emplace_back(game::sorting::picture_path(step, int(k + 1), int(b + 1)), groups[k].pictures[b]);
  return out;
}

}  // namespace levelc
