#include "Catalogue.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CrosswordSource.h"
#include "game/steps/StepCatalogue.h"

namespace fs = std::filesystem;

namespace levelc {

namespace {

std::optional<std::string> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string source_name(int step) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d.txt", step);
  return buf;
}

struct StepOutput {
  int type = 0;
  std::string json;
  std::vector<std::optional<PictureSpec>> pictures;
};

// Only the pictures the compiler makes live under type1/: anything else
// named like one is a leftover of an earlier version of a level.
bool remove_stale_pictures(const fs::path& type1, const std::set<fs::path>& keep, std::ostream& err) {
  std::error_code ec;
  if (!fs::exists(type1, ec)) return true;
  static const std::regex web(R"(web[0-9]+)"), img(R"(img[0-9]+\.png)");
  bool ok = true;
  for (const auto& dir : fs::directory_iterator(type1, ec)) {
    if (!dir.is_directory() || !std::regex_match(dir.path().filename().string(), web)) continue;
    for (const auto& f : fs::directory_iterator(dir.path(), ec))
      if (std::regex_match(f.path().filename().string(), img) && !keep.count(f.path())) {
        if (!fs::remove(f.path(), ec)) {
          err << "levelc: cannot remove " << f.path().string() << "\n";
          ok = false;
        }
      }
    if (fs::is_empty(dir.path(), ec)) fs::remove(dir.path(), ec);
  }
  return ok;
}

bool draw_pictures(const fs::path& out, int step, const std::vector<std::optional<PictureSpec>>& pictures,
                   std::set<fs::path>& made, std::ostream& err) {
  bool ok = true;
  for (size_t k = 0; k < pictures.size(); ++k) {
    if (!pictures[k]) continue;
    const fs::path png = out / "type1" / ("web" + std::to_string(step)) / ("img" + std::to_string(k + 1) + ".png");
    std::string error;
    if (!draw_picture(*pictures[k], png, error)) {
      err << "levelc: step " << step << ", question " << k + 1 << ": " << error << "\n";
      ok = false;
    }
    made.insert(png);
  }
  return ok;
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
    std::istringstream words(line.substr(0, hash));
    for (std::string w; words >> w;) {
      int type = 0;
      try {
        size_t used = 0;
        type = std::stoi(w, &used);
        if (used != w.size()) type = 0;
      } catch (...) {
        type = 0;
      }
      if (!game::StepCatalogue::known_type(type))
        errors.push_back(plan.string() + ":" + std::to_string(n) + ": '" + w +
                         "' is not a type code (1, 2, 4, 6, 7 or 8)");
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
    const int number = std::regex_match(name, step_file) ? std::stoi(name.substr(0, 3)) : 0;
    if (number < 1 || number > kSteps)
      errors.push_back(f.path().string() + ": not a level source (001.txt to " + source_name(kSteps) + ")");
  }

  std::vector<StepOutput> steps(kSteps);
  if (int(plan.size()) == kSteps) {
    for (int s = 1; s <= kSteps; ++s) {
      StepOutput& o = steps[s - 1];
      o.type = plan[s - 1];
      const fs::path source = levels / source_name(s);
      if (!fs::exists(source, ec)) continue;
      const auto text = read_file(source);
      if (!text) {
        errors.push_back(source.string() + ": cannot read it");
        continue;
      }
      if (o.type != 1) {
        errors.push_back(source.string() + ": step " + std::to_string(s) + " is of type " + std::to_string(o.type) +
                         " in the plan, and levelc compiles crossword sources (type 1) only");
        continue;
      }
      if (auto compiled = compile_crossword(*text, source.string(), s, errors)) {
        o.json = nlohmann::json(compiled->level).dump();
        o.pictures = std::move(compiled->pictures);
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
    catalogue += "  {\"type\": " + std::to_string(o.type) + ", \"img_url\": " + std::to_string(s) +
                 ", \"json\": " + nlohmann::json(o.json).dump() + "}" + (s < kSteps ? ",\n" : "\n");
  }
  catalogue += "]\n";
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
    if (steps[s - 1].json.empty()) continue;
    ++levels_written;
    ok = draw_pictures(out, s, steps[s - 1].pictures, made, err) && ok;
  }
  ok = remove_stale_pictures(out / "type1", made, err) && ok;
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
  auto compiled = compile_crossword(*text, source.string(), step, errors);
  if (!compiled) {
    for (const auto& e : errors) err << e << "\n";
    return 1;
  }
  log << nlohmann::json(compiled->level).dump() << "\n";
  if (pictures.empty()) return 0;
  std::set<fs::path> made;
  return draw_pictures(pictures, step, compiled->pictures, made, err) ? 0 : 1;
}

}  // namespace levelc
