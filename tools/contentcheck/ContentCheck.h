#pragma once
// The content check: every step of the catalogue read as an editor would
// read it. Spelling (Debian's Arabic hunspell, or the allow-list in
// content/allowed_words.txt with a reason per word), no clue or question
// holding its own answer, no answer used twice in the game, no presentation
// forms, tatweel or stray Latin in what the player reads, a level for every
// step, and no step much smaller than the earlier ones of its type.
#include <filesystem>
#include <string>
#include <vector>

namespace contentcheck {

struct Finding {
  std::string where;  // "content/levels/021.txt:12" or "…/catalogue.json: step 21"
  std::string message;
};

struct Report {
  std::vector<Finding> findings;
  std::string error;  // the check itself could not run
};

Report check_content(const std::filesystem::path& content);

}  // namespace contentcheck
