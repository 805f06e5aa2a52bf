#include "OrderingSource.h"

#include <set>

#include <nlohmann/json.hpp>

#include "SourceText.h"
#include "game/puzzles/ordering/web_item8.h"

namespace levelc {

std::optional<CompiledStep> compile_ordering_step(const std::string& text, const std::string& file, int step,
                                                  std::vector<std::string>& errors) {
  const size_t errors_before = errors.size();
  auto fail = [&](int line, const std::string& message) {
    errors.push_back(file + ":" + std::to_string(line) + ": " + message);
  };
  game::web_item8 level;
  level.url = step;
  Prompt prompt;
  int last_line = 1, first_item_line = 0;
  std::vector<PictureSpec> pictures;
  std::set<std::string> seen;
  for (const KeyLine& l : key_lines(text, file, errors)) {
    last_line = l.line;
    if (take_prompt_line(l, "ordering", prompt, fail)) {
      continue;
    } else if (l.key == "word" || l.key == "picture") {
      if (!first_item_line) first_item_line = l.line;
      const auto item = take_item_line(l, kOrderingWordUnits, kOrderingPictureWidth, kOrderingPictureHeight, seen, fail);
      if (!item) continue;
      if (item->is_word)
        level.texts.push_back(item->word);
      else
        pictures.push_back(item->picture);
    } else {
      fail(l.line, "unknown key '" + l.key + "' (type, question, hint, word, picture)");
    }
  }
  check_prompt(prompt, "ordering", last_line, fail);
  if (!level.texts.empty() && !pictures.empty())
    fail(first_item_line, "a level's items are all words or all pictures, not both");
  if (errors.size() != errors_before) return std::nullopt;

  level.mode = pictures.empty() ? 0 : game::ordering::kPictureMode;
  level.items = int(pictures.empty() ? level.texts.size() : pictures.size());
  const std::string problem = game::ordering::level_problem(level);
  if (!problem.empty()) {
    fail(first_item_line ? first_item_line : last_line, "the game would refuse this level: " + problem);
    return std::nullopt;
  }
  level.qus = prompt.qus;
  level.hint = prompt.hint;
  CompiledStep out;
  out.json = nlohmann::json(level).dump();
  for (size_t m = 0; m < pictures.size(); ++m)
    out.pictures.emplace_back(game::ordering::picture_path(step, int(m + 1)), pictures[m]);
  return out;
}

}  // namespace levelc
