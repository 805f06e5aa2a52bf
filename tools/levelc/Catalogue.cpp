/*
 * Builds the step catalogue and its pictures in two stages. First the plan and the level sources
 * are read, checked and compiled in memory, with all complaints gathered in one list; a single
 * entry there stops the build before the output folder is touched. Then the catalogue is written,
 * the pictures are drawn, and pictures that no step claims are removed. A single source can also
 * be compiled by itself, in which case its declared type picks the compiler and no plan is
 * consulted.
 */
#include "Catalogue.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "LevelSource.h"
#include "SourceText.h"
#include "game/PuzzleType.h"
#include "game/steps/StepCatalogue.h"

namespace fs = std::filesystem;

namespace levelc {

namespace {

// An unreadable file gives nullopt and an empty one an empty string, so callers can report the
// first without mistaking it for the second.
std::optional<std::string> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pads to three digits, so step 7 is "007.txt".
std::string source_name(int step) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d.txt", step);
  return buf;
}

// What one step adds to the catalogue. `level` stays empty for a step without a source, which
// still gets its entry, with its type and an empty "json" text.
struct StepOutput {
  int type = 0;
  std::optional<CompiledStep> level;
};

// Only the pictures the compiler makes live under the type folders
// (type1/, type4/, ...): any other PNG there is a leftover of an earlier
// version of a level.
bool remove_stale_pictures(const fs::path& out, const std::set<fs::path>& keep, std::ostream& err) {
  bool ok = true;
  for (const SourceType& t : source_types()) {
    const fs::path folder = out / ("type" + std::to_string(t.type));
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    // Paths are gathered during the walk and removed after it, since deleting entries under a
    // running directory iterator may upset it. The lookup in `keep` compares paths as written, so
    // both sides must be built from the same `out`.
    std::vector<fs::path> stale, dirs;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->is_directory()) dirs.push_back(it->path());
      else if (it->path().extension() == ".png" && !keep.count(it->path())) stale.push_back(it->path());
    }
    for (const fs::path& f : stale)
      if (!fs::remove(f, ec)) {
        err << "levelc: cannot remove " << f.string() << "\n";
        ok = false;
      }
    // Deepest first, so that a folder emptied by its subfolders goes too.
    for (auto d = dirs.rbegin(); d != dirs.rend(); ++d)
      if (fs::is_empty(*d, ec)) fs::remove(*d, ec);
  }
  return ok;
}

bool draw_pictures(const fs::path& out, int step, const CompiledStep& level, std::set<fs::path>& made,
                   std::ostream& err) {
  bool ok = true;
  for (const auto& [path, spec] : level.pictures) {
    const fs::path png = out / (path + ".png");
    std::string error;
    if (!draw_picture(spec, png, error)) {
      err << "levelc: step " << step << ", picture " << path << ": " << error << "\n";
      ok = false;
    }
    // Recorded even when the drawing failed, so that a picture already at this path is not then
    // removed as stale.
    made.insert(png);
  }
  return ok;
}

// The compiler for a source of this step, or nothing with the reason in `errors`.
const SourceType* compiler_for(const std::string& text, const fs::path& source, int step, int planned,
                               std::vector<std::string>& errors) {
  int line = 1;
  const std::string declared = declared_type(text, line);
  const std::string where = source.string() + ":" + std::to_string(line) + ": ";
  const SourceType* t = source_type(planned);
  if (!t) {
    errors.push_back(where + "step " + std::to_string(step) + " is of type " + std::to_string(planned) +
                     " in the plan, and levelc has no source format for that type yet");
    return nullptr;
  }
  if (declared != t->name) {
    errors.push_back(where + "step " + std::to_string(step) + " is of type " + std::to_string(planned) +
                     " in the plan: its source must say 'type: " + t->name + "'" +
                     (declared.empty() ? std::string() : ", not '" + declared + "'"));
    return nullptr;
  }
  return t;
}

}  // namespace

std::vector<int> read_plan(const fs::path& plan, std::vector<std::string>& errors) {
  std::vector<int> types;
  const auto text = read_file(plan);
  if (!text) {
    errors.push_back(plan.string() + ": cannot read the plan");
    return types;
  }
  std::istringstream in(*text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const auto hash = line.find('#');
    // On a line without '#', `hash` is npos and substr takes the whole line.
    std::istringstream words(line.substr(0, hash));
    for (std::string w; words >> w;) {
      int type = 0;
      try {
        size_t used = 0;
        type = std::stoi(w, &used);
        // stoi stops quietly at the first character it cannot use: "4x" gives 4 with `used` 1
        // against a size of 2, so the word is turned into 0, as one that does not parse at all is.
        if (used != w.size()) type = 0;
      } catch (...) {
        type = 0;
      }
      if (!game::StepCatalogue::known_type(type))
        errors.push_back(plan.string() + ":" + std::to_string(n) + ": '" + w +
                         "' is not a type code (" + game::type_codes() + ")");
      // A bad code keeps its place in the list, so one misspelt word is not reported a second time
      // as a plan of the wrong length.
      types.push_back(type);
    }
  }
  if (int(types.size()) != kSteps)
    errors.push_back(plan.string() + ": the plan lists " + std::to_string(types.size()) + " steps; the game has " +
                     std::to_string(kSteps));
  return types;
}

int build_content(const fs::path& content, const fs::path& out, std::ostream& log, std::ostream& err) {
  std::vector<std::string> errors;
  const fs::path levels = content / "levels";
  const std::vector<int> plan = read_plan(levels / "plan.txt", errors);

  // A source the build would not read is a mistake, not something to skip quietly.
  static const std::regex step_file(R"([0-9]{3}\.txt)");
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(levels, ec)) {
    const std::string name = f.path().filename().string();
    if (name == "plan.txt" || name == "README.md") continue;
    // "007.txt" gives 7, while "000.txt" and names of any other shape give 0; the range check
    // below refuses 0 and numbers past kSteps alike.
    const int number = std::regex_match(name, step_file) ? std::stoi(name.substr(0, 3)) : 0;
    if (number < 1 || number > kSteps)
      errors.push_back(f.path().string() + ": not a level source (001.txt to " + source_name(kSteps) + ")");
  }

  std::vector<StepOutput> steps(kSteps);
  // A plan of another length has already left an error, and indexing it by step could run past its
  // end.
  if (int(plan.size()) == kSteps) {
    for (int s = 1; s <= kSteps; ++s) {
      StepOutput& o = steps[s - 1];
      o.type = plan[s - 1];
      const fs::path source = levels / source_name(s);
      // A missing source is no error: the step goes into the catalogue without a level.
      if (!fs::exists(source, ec)) continue;
      const auto text = read_file(source);
      if (!text) {
        errors.push_back(source.string() + ": cannot read it");
        continue;
      }
      // Every text of a source ends up in the catalogue, so none may be
      // broken, whichever key it belongs to.
      if (!check_utf8_lines(*text, source.string(), errors)) continue;
      if (const SourceType* t = compiler_for(*text, source, s, o.type, errors)) {
        Diagnostics diag(source.string(), errors);
        o.level = t->compile(*text, s, diag);
      }
    }
  }
  if (!errors.empty()) {
    for (const auto& e : errors) err << e << "\n";
    err << "levelc: " << errors.size() << " error(s); nothing was written\n";
    return 1;
  }

  std::string catalogue = "[\n";
  for (int s = 1; s <= kSteps; ++s) {
    const StepOutput& o = steps[s - 1];
    // The level record is itself JSON text stored as a string, so dump() quotes and escapes it:
    // {"a":1} is written as "{\"a\":1}". dump() throws on broken UTF-8, one more reason the
    // sources are checked before compiling.
    catalogue += "  {\"type\": " + std::to_string(o.type) + ", \"img_url\": " + std::to_string(s) +
                 ", \"json\": " + nlohmann::json(o.level ? o.level->json : std::string()).dump() + "}" + (s < kSteps ? ",\n" : "\n");
  }
  catalogue += "]\n";
  // `ec` is not looked at here; if the folder could not be made, opening the file below fails and
  // is reported.
  fs::create_directories(out / "steps", ec);
  {
    std::ofstream file(out / "steps" / "catalogue.json", std::ios::binary | std::ios::trunc);
    file << catalogue;
    if (!file) {
      err << "levelc: cannot write " << (out / "steps" / "catalogue.json").string() << "\n";
      return 1;
    }
  }
  bool ok = true;
  std::set<fs::path> made;
  int levels_written = 0;
  for (int s = 1; s <= kSteps; ++s) {
    if (!steps[s - 1].level) continue;
    ++levels_written;
    // The call stands before `&& ok` so that a failure in one step does not keep later steps from
    // being drawn.
    ok = draw_pictures(out, s, *steps[s - 1].level, made, err) && ok;
  }
  // Must follow the drawing of every step, because a picture not yet in `made` would count as a
  // leftover.
  ok = remove_stale_pictures(out, made, err) && ok;
  log << "levelc: " << levels_written << " level(s), " << made.size() << " picture(s) written to " << out.string()
      << "\n";
  return ok ? 0 : 1;
}

int compile_one(const fs::path& source, int step, const fs::path& pictures, std::ostream& log, std::ostream& err) {
  const auto text = read_file(source);
  if (!text) {
    err << source.string() << ": cannot read it\n";
    return 1;
  }
  std::vector<std::string> errors;
  int line = 1;
  const std::string declared = declared_type(*text, line);
  const SourceType* t = source_type_named(declared);
  std::optional<CompiledStep> compiled;
  if (!check_utf8_lines(*text, source.string(), errors)) {
    // refused: the messages name each line
  } else if (!t)
    errors.push_back(source.string() + ":" + std::to_string(line) + ": a source opens with its type ('type: crossword', ...)" +
                     (declared.empty() ? std::string() : "; levelc knows no type '" + declared + "'"));
  else {
    Diagnostics diag(source.string(), errors);
    compiled = t->compile(*text, step, diag);
  }
  if (!compiled) {
    for (const auto& e : errors) err << e << "\n";
    return 1;
  }
  log << compiled->json << "\n";
  if (pictures.empty()) return 0;
  // Filled but not used for cleaning up: it knows the pictures of one step, and removing all
  // others would delete those of the remaining steps.
  std::set<fs::path> made;
  return draw_pictures(pictures, step, *compiled, made, err) ? 0 : 1;
}

}  // namespace levelc
