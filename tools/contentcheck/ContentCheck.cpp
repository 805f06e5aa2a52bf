#include "ContentCheck.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Speller.h"
#include "StepTexts.h"
#include "engine/text/Utf16.h"
#include "game/steps/StepCatalogue.h"

namespace fs = std::filesystem;

namespace contentcheck {

namespace {

// A step that has fewer than this share of the letters, items or questions of
// an earlier step of its type breaks the climb.
constexpr double kSharpDrop = 0.5;

std::optional<std::string> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

char32_t code_point(const std::string& s, size_t i, size_t n) {
  const auto b = static_cast<unsigned char>(s[i]);
  char32_t v = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return v;
}

bool is_mark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// Without diacritics, so that a vowelled clue still shows its answer.
std::string bare(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const size_t n = lumo::utf8_char_bytes(s, i);
    if (!is_mark(code_point(s, i, n))) out.append(s, i, n);
    i += n;
  }
  return out;
}

// What a player should never see in a text; empty when it is clean.
std::string bad_characters(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = lumo::utf8_char_bytes(s, i);
    const char32_t c = code_point(s, i, n);
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", unsigned(c));
    if (n == 1 && (c & 0x80)) return "a byte that is not UTF-8";
    if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
      return std::string("a presentation form (") + hex + "); write the plain letter";
    if (c == 0x0640) return "a tatweel (U+0640)";
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return "Latin letters";
    i += n;
  }
  return {};
}

struct Allowed {
  std::map<std::string, int> words;  // word -> line
  std::vector<Finding> problems;
};

Allowed read_allowed(const fs::path& file) {
  Allowed a;
  const auto text = read_file(file);
  if (!text) return a;
  const auto lines = lines_of(*text);
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    if (l.empty() || l[0] == '#') continue;
    const std::string where = file.string() + ":" + std::to_string(k + 1);
    const auto colon = l.find(':');
    const std::string word = l.substr(0, colon);
    const auto reason_start = colon == std::string::npos ? std::string::npos : l.find_first_not_of(" \t", colon + 1);
    if (reason_start == std::string::npos) {
      a.problems.push_back({where, "an allowed word is written 'word: why the dictionary lacks it'"});
      continue;
    }
    a.words.emplace(word.substr(0, word.find_last_not_of(" \t") + 1), int(k + 1));
  }
  return a;
}

struct Step {
  int number = 0;
  int type = 0;
  StepTexts texts;
  fs::path source;
  std::vector<std::string> source_lines;

  // The source line that holds a text, or the catalogue's step when none does.
  std::string where(const std::string& text, const fs::path& catalogue) const {
    for (size_t k = 0; k < source_lines.size(); ++k)
      if (!text.empty() && source_lines[k].find(text) != std::string::npos)
        return source.string() + ":" + std::to_string(k + 1);
    if (!source_lines.empty()) return source.string();
    return catalogue.string() + ": step " + std::to_string(number);
  }
};


}  // namespace

Report check_content(const fs::path& content) {
  Report report;
  auto& found = report.findings;
  const fs::path catalogue = content / "steps" / "catalogue.json";
  const auto text = read_file(catalogue);
  const nlohmann::json list = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!list.is_array()) {
    report.error = catalogue.string() + ": cannot read the step catalogue";
    return report;
  }

  std::vector<Step> steps;
  for (size_t k = 0; k < list.size(); ++k) {
    Step s;
    s.number = int(k + 1);
    const auto& r = list[k];
    s.type = r.is_object() && r.contains("type") && r["type"].is_number_integer() ? r["type"].get<int>() : 0;
    char name[16];
    std::snprintf(name, sizeof name, "%03d.txt", s.number);
    s.source = content / "levels" / name;
    if (const auto src = read_file(s.source)) s.source_lines = lines_of(*src);
    const std::string json = r.is_object() && r.contains("json") && r["json"].is_string() ? r["json"].get<std::string>() : "";
    const std::string at = catalogue.string() + ": step " + std::to_string(s.number);
    if (json.empty()) {
      found.push_back({at, std::string("has no level yet (a ") + game::StepCatalogue::type_name(s.type) + " step in the plan)"});
      continue;
    }
    s.texts = step_texts(s.type, json);
    if (!s.texts.error.empty()) {
      found.push_back({at, s.texts.error});
      continue;
    }
    steps.push_back(std::move(s));
  }

  // Characters, own answers, answers used twice, and the words to spell.
  std::map<std::string, std::vector<std::string>> words;  // word -> where it appears
  std::map<std::string, std::string> answers;             // answer -> where first used
  for (const Step& s : steps) {
    const auto& texts = s.texts.texts;
    for (const Text& t : texts) {
      const std::string where = s.where(t.text, catalogue);
      const std::string bad = bad_characters(t.text);
      if (!bad.empty()) found.push_back({where, std::string("the ") + kind_name(t.kind) + " '" + t.text + "' holds " + bad});
      if (t.kind == Kind::answer) {
        auto [it, fresh] = answers.emplace(t.text, where);
        if (!fresh) found.push_back({where, "the answer '" + t.text + "' is already used at " + it->second});
      }
      if (t.answer >= 0 && size_t(t.answer) < texts.size()) {
        const std::string& own = texts[size_t(t.answer)].text;
        if (lumo::utf16_length(own) >= 2 && bare(t.text).find(own) != std::string::npos)
          found.push_back({where, std::string("the ") + kind_name(t.kind) + " gives away its own answer '" + own + "'"});
      }
      if (t.kind != Kind::segment)
        for (const std::string& w : words_of(t.text)) words[w].push_back(where);
    }
  }

  // Spelling.
  std::set<std::string> all;
  for (const auto& [w, _] : words) all.insert(w);
  std::set<std::string> unknown;
  std::string error;
  if (!unknown_words(all, unknown, error)) {
    report.error = error;
    return report;
  }
  const fs::path allowed_file = content / "allowed_words.txt";
  Allowed allowed = read_allowed(allowed_file);
  for (auto& p : allowed.problems) found.push_back(std::move(p));
  std::set<std::string> allowed_used;
  for (const std::string& w : unknown) {
    if (allowed.words.count(w)) {
      allowed_used.insert(w);
      continue;
    }
    for (const std::string& where : words[w])
      found.push_back({where, "'" + w + "' is not in the Arabic dictionary; correct it, or list it in " +
                                  allowed_file.string() + " with the reason"});
  }
  for (const auto& [w, line] : allowed.words)
    if (!allowed_used.count(w))
      found.push_back({allowed_file.string() + ":" + std::to_string(line),
                       "'" + w + "' is allowed but no step needs it (or the dictionary knows it): remove it"});

  // The climb: no step far smaller than an earlier one of its type.
  std::map<int, std::pair<int, int>> biggest;  // type -> (size, step)
  for (const Step& s : steps) {
    auto it = biggest.find(s.type);
    if (it != biggest.end() && s.texts.size < kSharpDrop * it->second.first)
      found.push_back({s.where("type:", catalogue), "step " + std::to_string(s.number) + " has " +
                                                        std::to_string(s.texts.size) + " where step " +
                                                        std::to_string(it->second.second) + " of its type has " +
                                                        std::to_string(it->second.first) +
                                                        ": steps should grow, not fall back"});
    if (it == biggest.end() || s.texts.size > it->second.first) biggest[s.type] = {s.texts.size, s.number};
  }
  return report;
}

}  // namespace contentcheck
