/*
 * Compiles an ordering puzzle's source into its level record and pictures. Items are collected in
 * source order, which is the answer order, and problems are gathered over the whole text before
 * the compile stops. The game's own check then has the last word before the record is written out.
 */
#include "OrderingSource.h"

#include <set>

#include <nlohmann/json.hpp>

#include "SourceText.h"
#include "game/puzzles/ordering/web_item8.h"

namespace levelc {

std::optional<CompiledStep> compile_ordering(const std::string& text, int step, Diagnostics& diag) {
  game::web_item8 level;
  level.url = step;
  Prompt prompt;
  // Zero means no item has been seen yet; messages about the items then fall back on the last line
  // read.
  int last_line = 1, first_item_line = 0;
  std::vector<PictureSpec> pictures;
  std::set<std::string> seen;
  SourceReader lines(text, diag, "type, question, hint, word, picture");
  for (KeyLine l; lines.next(l);) {
    last_line = l.line;
    if (take_prompt_line(l, prompt, diag)) {
      continue;
    } else if (l.key == "word" || l.key == "picture") {
      if (!first_item_line) first_item_line = l.line;
      const auto item = take_item_line(l, kOrderingWordUnits, kOrderingPictureWidth, kOrderingPictureHeight, seen, diag);
      if (!item) continue;
      if (item->is_word)
        level.texts.push_back(item->word);
      else
        pictures.push_back(item->picture);
    } else {
      lines.unknown(l);
    }
  }
  check_prompt(prompt, last_line, diag);
  if (!level.texts.empty() && !pictures.empty())
    diag.at(first_item_line, "a level's items are all words or all pictures, not both");
  if (!diag.clean()) return std::nullopt;

  // At most one of the two lists holds anything by now, so the pictures alone decide the mode and
  // the count.
  level.mode = pictures.empty() ? 0 : game::ordering::kPictureMode;
  level.items = int(pictures.empty() ? level.texts.size() : pictures.size());
  const lumo::Result<void> playable = game::ordering::level_problem(level);
  if (!playable) {
    diag.at(first_item_line ? first_item_line : last_line, "the game would refuse this level: " + playable.error);
    return std::nullopt;
  }
  level.qus = prompt.qus;
  level.hint = prompt.hint;
  CompiledStep out;
  out.json = nlohmann::json(level).dump();
  // Picture numbers start at 1: the third picture in the source has m = 2 and gets the path for
  // item 3.
  for (size_t m = 0; m < pictures.size(); ++m)
    out.pictures.emplace_back(game::ordering::picture_path(step, int(m + 1)), pictures[m]);
  return out;
}

}  // namespace levelc
