#include "ContentCheck.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <algorithm>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BrokenPlurals.h"
#include "OtherAnswers.h"
#include "Speller.h"
#include "StepTexts.h"
#include "WordForms.h"
#include "engine/text/Utf16.h"
#include "game/puzzles/crossword/BoardFit.h"
#include "game/steps/StepCatalogue.h"

namespace fs = std::filesystem;

namespace contentcheck {

namespace {

// A step that has fewer than this share of the letters, items or questions of
// an earlier step of its type breaks the climb.
constexpr double kSharpDrop = 0.5;
// From the second half on, a crossword holds together: at least this share
// of its words, in percent, cross two others or more.
constexpr int kDenseLate = 85;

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
  std::string json;  // its level record, as the catalogue holds it
  fs::path source;
  std::vector<std::string> source_lines;

  std::string where(const Text& t, const fs::path& catalogue) const {
    if (t.line > 0) return source.string() + ":" + std::to_string(t.line);
    return where(t.text, catalogue);
  }
  // The source line that holds a text, or the catalogue's step when none does.
  std::string where(const std::string& text, const fs::path& catalogue) const {
    // A question segments' answer stands in its source cut with '/'.
    for (size_t k = 0; k < source_lines.size(); ++k) {
      std::string line = source_lines[k];
      std::erase(line, '/');
      if (!text.empty() && line.find(text) != std::string::npos) return source.string() + ":" + std::to_string(k + 1);
    }
    if (!source_lines.empty()) return source.string();
    return catalogue.string() + ": step " + std::to_string(number);
  }
};



// The words a player types or finds: what a later step may not print.
bool is_answer_type(int type) { return type == 1 || type == 2 || type == 4 || type == 6; }

// What an earlier step may not print and a later one should not bring back.
bool is_shown(Kind k) { return k == Kind::clue || k == Kind::question || k == Kind::hint || k == Kind::item || k == Kind::spare; }

bool meet(const std::set<std::string>& a, const std::set<std::string>& b) {
  return std::any_of(a.begin(), a.end(), [&](const std::string& w) { return b.count(w) > 0; });
}

// A question segments' spare words stand in its source as "extra: قل/م".
void add_spare_pieces(Step& s) {
  if (s.type != 6) return;
  for (size_t k = 0; k < s.source_lines.size(); ++k) {
    const std::string& l = s.source_lines[k];
    if (l.rfind("extra:", 0) != 0) continue;
    std::string word;
    for (char c : l.substr(6))
      if (c != '/' && c != ' ' && c != '\t' && c != '\r') word += c;
    if (!word.empty()) s.texts.texts.push_back({Kind::spare, word, -1, int(k + 1)});
  }
}

// A clue or question that shows its own answer, its answer's root, or
// another answer of the same step.
void check_giveaways_within(const Step& s, const fs::path& catalogue, std::vector<Finding>& found) {
  const auto& texts = s.texts.texts;
  for (const Text& t : texts) {
    if (t.answer < 0 || size_t(t.answer) >= texts.size()) continue;
    const std::string where = s.where(t, catalogue);
    const std::string& own = texts[size_t(t.answer)].text;
    const std::string clue = bare(t.text);
    if (lumo::utf16_length(own) >= 2 && clue.find(own) != std::string::npos) {
      found.push_back({where, std::string("the ") + kind_name(t.kind) + " gives away its own answer '" + own + "'"});
      continue;
    }
    // Its root: the same root letters, or the word the answer grows from
    // ("زيت" in a clue for "زيتون").
    const std::string root = root_letters(own);
    for (const std::string& w : words_of(clue)) {
      const std::string stem = without_article(w);
      const bool grows_from = lumo::utf16_length(stem) >= 3 && own.rfind(stem, 0) == 0;
      if (grows_from || (!root.empty() && root_letters(w) == root)) {
        found.push_back({where, std::string("the ") + kind_name(t.kind) + " gives away the root of its answer '" + own +
                                    "' in '" + w + "'"});
        break;
      }
    }
    for (size_t k = 0; k < texts.size(); ++k) {
      const Text& other = texts[k];
      if (other.kind != Kind::answer || int(k) == t.answer || other.text == own || lumo::utf16_length(other.text) < 2) continue;
      const auto forms = forms_of(other.text);
      for (const std::string& w : words_of(clue))
        if (meet(forms_of(w), forms)) {
          found.push_back({where, std::string("the ") + kind_name(t.kind) + " prints '" + w + "', the answer '" +
                                      other.text + "' of this step"});
          break;
        }
    }
  }
}

struct Use {
  int step;
  std::string where, text;
};

// An earlier step's text that prints a later step's answer.
void check_giveaways_before(const std::vector<Step>& steps, const fs::path& catalogue, std::vector<Finding>& found) {
  std::map<std::string, std::vector<Use>> answers;  // form -> the answers it is a form of
  for (const Step& s : steps)
    if (is_answer_type(s.type))
      for (const Text& t : s.texts.texts)
        if (t.kind == Kind::answer && lumo::utf16_length(t.text) >= 2)
          for (const std::string& f : forms_of(t.text)) answers[f].push_back({s.number, s.where(t, catalogue), t.text});
  for (const Step& s : steps)
    for (const Text& t : s.texts.texts) {
      if (!is_shown(t.kind)) continue;
      std::set<int> told;
      for (const std::string& w : words_of(bare(t.text)))
        for (const std::string& f : forms_of(w)) {
          auto it = answers.find(f);
          if (it == answers.end()) continue;
          for (const Use& later : it->second)
            if (later.step > s.number && told.insert(later.step).second)
              found.push_back({s.where(t, catalogue), std::string("the ") + kind_name(t.kind) + " prints '" + w +
                                                          "', which step " + std::to_string(later.step) +
                                                          " asks for ('" + later.text + "' at " + later.where + ")"});
        }
    }
}

// The same word in two steps, as an answer, an item or a spare piece, unless
// the editor chose it and said why in `chosen`: compared by its forms, and a
// singular beside its broken plural (جناح, أجنحة) as well.
void check_repeats(const std::vector<Step>& steps, const fs::path& catalogue, const Allowed& chosen, const fs::path& chosen_file,
                   std::set<std::string>& chosen_used, std::vector<Finding>& found) {
  std::map<std::string, Use> first;      // form -> its first use
  std::map<std::string, Use> singulars;  // hamza-blind form -> its first use
  std::map<std::string, Use> plurals;    // broken plural -> the first use of its singular
  const auto earliest = [](const std::map<std::string, Use>& uses, const std::set<std::string>& keys, int step,
                           std::optional<Use>& earlier) {
    for (const std::string& k : keys) {
      auto it = uses.find(k);
      if (it != uses.end() && it->second.step != step && (!earlier || it->second.step < earlier->step)) earlier = it->second;
    }
  };
  for (const Step& s : steps)
    for (const Text& t : s.texts.texts) {
      if (t.kind != Kind::answer && t.kind != Kind::item && t.kind != Kind::spare) continue;
      const std::string word = without_article(t.text);
      const auto forms = forms_of(t.text);
      // A broken plural takes no ending of a sound plural, so the word is
      // compared as it stands (ثلاجة is not a plural of ثلج).
      const std::set<std::string> blind{hamza_blind(word)}, made = broken_plurals(word);
      std::optional<Use> earlier, broken;
      earliest(first, forms, s.number, earlier);
      earliest(plurals, blind, s.number, broken);
      earliest(singulars, made, s.number, broken);
      const Use use{s.number, s.where(t, catalogue), t.text};
      for (const std::string& f : forms) first.emplace(f, use);
      for (const std::string& b : blind) singulars.emplace(b, use);
      for (const std::string& m : made) plurals.emplace(m, use);
      if (!earlier) earlier = broken;
      if (!earlier) continue;
      if (chosen.words.count(word)) {
        chosen_used.insert(word);
        continue;
      }
      const bool as_plural = broken && earlier->step == broken->step && earlier->text == broken->text &&
                             !meet(forms, forms_of(broken->text));
      found.push_back({s.where(t, catalogue), std::string("the ") + kind_name(t.kind) + " '" + t.text + "' comes back from step " +
                                                  std::to_string(earlier->step) + " ('" + earlier->text + "' at " +
                                                  earlier->where + ")" +
                                                  (as_plural ? ", singular and broken plural" : "") +
                                                  "; choose another, or list '" + word + "' in " +
                                                  chosen_file.string() + " with why it comes back"});
    }
}

// A crossword's squares are tapped to choose a word, so each must come out at
// least a finger wide on the frame, however the scene scales the board.
void check_touchable_board(const Step& s, const fs::path& catalogue, std::vector<Finding>& found) {
  if (s.type != 1) return;
  const game::BoardFit fit{s.texts.columns, s.texts.rows};
  if (fit.touchable()) return;
  char px[16];
  std::snprintf(px, sizeof px, "%.1f", double(fit.square()));
  const int widest = game::BoardFit::widest_touchable();
  found.push_back({s.where("grid:", catalogue),
                   "the board is " + std::to_string(s.texts.columns) + " wide and " + std::to_string(s.texts.rows) +
                       " tall, so its squares are " + px + " px, below the " +
                       std::to_string(int(game::BoardFit::kMinSquare)) + " px a finger needs; keep it within " +
                       std::to_string(widest) + " x " + std::to_string(widest)});
}

// Which quarter of the game a step stands in, 0 to 3.
int quarter_of(int step, int count) { return (step - 1) * 4 / std::max(count, 1); }

int median(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The climb, per type: no step far smaller than the largest earlier one, and
// no step of the last quarter smaller, or for a crossword looser, than the
// middle step of its type in the quarter before.
void check_climb(const std::vector<Step>& steps, int count, const fs::path& catalogue, std::vector<Finding>& found) {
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
  const auto quarter = [count](int step) { return quarter_of(step, count); };
  std::map<int, std::vector<int>> sizes, interlocks;  // type -> the third quarter's
  for (const Step& s : steps)
    if (quarter(s.number) == 2) {
      sizes[s.type].push_back(s.texts.size);
      if (s.texts.interlock >= 0) interlocks[s.type].push_back(s.texts.interlock);
    }
  for (const Step& s : steps) {
    if (quarter(s.number) != 3 || !sizes.count(s.type)) continue;
    const std::string type = game::StepCatalogue::type_name(s.type);
    const int size = median(sizes[s.type]);
    if (s.texts.size < size)
      found.push_back({s.where("type:", catalogue), "step " + std::to_string(s.number) + " has " + std::to_string(s.texts.size) +
                                                        ", less than the " + std::to_string(size) + " of the middle " +
                                                        type + " step of the quarter before: the last quarter climbs"});
    if (s.texts.interlock >= 0 && interlocks.count(s.type) && s.texts.interlock < median(interlocks[s.type]))
      found.push_back({s.where("type:", catalogue), "step " + std::to_string(s.number) + ": " +
                                                        std::to_string(s.texts.interlock) +
                                                        " % of its words cross two others, less than the " +
                                                        std::to_string(median(interlocks[s.type])) + " % of the middle " +
                                                        type + " step of the quarter before"});
  }
}

std::string percent(int part, int whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", whole > 0 ? 100.0 * part / whole : 0.0);
  return text;
}

// The crossword's climb, pooled per quarter over its steps: neither the share
// of words crossing two others nor the average word falls back from the
// quarter before, and from the second half on every board holds together.
void check_crossword_climb(const std::vector<Step>& steps, int count, const fs::path& catalogue,
                           std::vector<Finding>& found) {
  struct Pool {
    const Step* first = nullptr;
    int words = 0, crossing_two = 0, letters = 0;
  };
  std::map<int, Pool> quarters;
  for (const Step& s : steps) {
    if (s.type != 1 || s.texts.words == 0) continue;
    if (2 * (s.number - 1) >= count && 100 * s.texts.crossing_two < kDenseLate * s.texts.words)
      found.push_back({s.where("grid:", catalogue),
                       "step " + std::to_string(s.number) + ": " + std::to_string(s.texts.crossing_two) + " of its " +
                           std::to_string(s.texts.words) + " words cross two others, below the " +
                           std::to_string(kDenseLate) + " % a crossword of the second half holds"});
    Pool& q = quarters[quarter_of(s.number, count)];
    if (!q.first) q.first = &s;
    q.words += s.texts.words, q.crossing_two += s.texts.crossing_two, q.letters += s.texts.word_letters;
  }
  const Pool* before = nullptr;
  for (const auto& [quarter, q] : quarters) {
    if (before) {
      const std::string steps_from = "the crosswords from step " + std::to_string(q.first->number) + ": ";
      if (q.crossing_two * before->words < before->crossing_two * q.words)
        found.push_back({q.first->where("grid:", catalogue),
                         steps_from + percent(q.crossing_two, q.words) + " % of their words cross two others, less than the " +
                             percent(before->crossing_two, before->words) + " % of the quarter before: the climb falls back"});
      if (q.letters * before->words < before->letters * q.words) {
        char now[16], then[16];
        std::snprintf(now, sizeof now, "%.3f", double(q.letters) / q.words);
        std::snprintf(then, sizeof then, "%.3f", double(before->letters) / before->words);
        found.push_back({q.first->where("grid:", catalogue), steps_from + "their words average " + now +
                                                                 " letters, shorter than the " + then +
                                                                 " of the quarter before: the climb falls back"});
      }
    }
    before = &q;
  }
}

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
    s.json = json;
    s.texts = step_texts(s.type, json);
    if (!s.texts.error.empty()) {
      found.push_back({at, s.texts.error});
      continue;
    }
    add_spare_pieces(s);
    check_touchable_board(s, catalogue, found);
    steps.push_back(std::move(s));
  }

  // Characters, own answers, answers used twice, and the words to spell.
  std::map<std::string, std::vector<std::string>> words;  // word -> where it appears
  std::map<std::string, std::string> answers;             // answer -> where first used
  for (const Step& s : steps) {
    for (const Text& t : s.texts.texts) {
      const std::string where = s.where(t, catalogue);
      const std::string bad = bad_characters(t.text);
      if (!bad.empty()) found.push_back({where, std::string("the ") + kind_name(t.kind) + " '" + t.text + "' holds " + bad});
      if (t.kind == Kind::answer) {
        auto [it, fresh] = answers.emplace(t.text, where);
        if (!fresh) found.push_back({where, "the answer '" + t.text + "' is already used at " + it->second});
      }
      if (t.kind != Kind::segment)
        for (const std::string& w : words_of(t.text)) words[w].push_back(where);
    }
    check_giveaways_within(s, catalogue, found);
  }
  check_giveaways_before(steps, catalogue, found);

  // Spelling: every word known to the dictionary or allowed with a reason,
  // and none that is a careless spelling of a word the dictionary also knows
  // (it accepts احمر and غرفه, and إبن and أستخدام), unless the editor has
  // read it and said why that form is meant.
  std::set<std::string> all, others;
  for (const auto& [w, _] : words) {
    all.insert(w);
    for (const std::string& c : plain_spellings(w)) others.insert(c);
    if (const std::string b = wasl_spelling(w); !b.empty()) others.insert(b);
  }
  std::set<std::string> unknown, unknown_others;
  std::string error;
  // One run of the speller over both lists, then each list takes its own.
  std::set<std::string> asked = all, missed;
  asked.insert(others.begin(), others.end());
  if (!unknown_words(asked, missed, error)) {
    report.error = error;
    return report;
  }
  for (const std::string& w : missed) {
    if (all.count(w)) unknown.insert(w);
    if (others.count(w)) unknown_others.insert(w);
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
    // The dictionary lacks it but knows another spelling of it (وجة, فى, إسم).
    std::string known;
    for (const std::string& c : plain_spellings(w))
      if (!unknown_others.count(c)) known = c;
    for (const std::string& where : words[w])
      found.push_back({where, "'" + w + "' is not in the Arabic dictionary" +
                                  (known.empty() ? std::string("; correct it")
                                                 : " and may be a careless '" + known + "'; write '" + known + "'") +
                                  ", or list it in " + allowed_file.string() + " with the reason"});
  }
  const fs::path seats_file = content / "reviewed_spellings.txt";
  Allowed seats = read_allowed(seats_file);
  for (auto& p : seats.problems) found.push_back(std::move(p));
  std::set<std::string> seats_used;
  const auto careless = [&](const std::string& w, const std::vector<std::string>& where, const std::string& c,
                            const std::string& why) {
    if (seats.words.count(w)) {
      seats_used.insert(w);
      return;
    }
    for (const std::string& at : where)
      found.push_back({at, "'" + w + "' may be a careless '" + c + "' (" + why + "); write it '" + c + "', or list '" + w +
                               "' in " + seats_file.string() + " with why this form is meant"});
  };
  for (const auto& [w, where] : words) {
    if (unknown.count(w)) continue;
    for (const std::string& c : careful_spellings(w))
      if (!unknown_others.count(c)) {
        careless(w, where, c, "the dictionary knows both");
        break;
      }
    if (const std::string b = wasl_spelling(w); !b.empty() && !unknown_others.count(b))
      careless(w, where, b, "a hamzat wasl takes no hamza, and the dictionary knows both");
  }

  // Other words the letters spell at the answer's length.
  std::vector<LetterStep> letter_steps;
  std::set<std::string> allowed_words;
  for (const auto& [w, _] : allowed.words) allowed_words.insert(w);
  for (const Step& s : steps) {
    if (s.texts.texts.empty()) continue;
    letter_steps.push_back({s.number, s.type, s.json, s.where(s.texts.texts.front(), catalogue), {}});
    for (const Text& t : s.texts.texts)
      if (t.kind == Kind::answer) letter_steps.back().answers_where.push_back(s.where(t, catalogue));
  }
  if (!check_other_answers(letter_steps, allowed_words, content, found, error)) {
    report.error = error;
    return report;
  }

  const fs::path chosen_file = content / "repeated_words.txt";
  Allowed chosen = read_allowed(chosen_file);
  for (auto& p : chosen.problems) found.push_back(std::move(p));
  std::set<std::string> chosen_used;
  check_repeats(steps, catalogue, chosen, chosen_file, chosen_used, found);

  const auto unused = [&found](const Allowed& list, const std::set<std::string>& used, const fs::path& file, const char* why) {
    for (const auto& [w, line] : list.words)
      if (!used.count(w)) found.push_back({file.string() + ":" + std::to_string(line), "'" + w + "' " + why + ": remove it"});
  };
  unused(allowed, allowed_used, allowed_file, "is allowed but no step needs it (or the dictionary knows it)");
  unused(seats, seats_used, seats_file, "is reviewed but no step writes it (or no other spelling of it is known)");
  unused(chosen, chosen_used, chosen_file, "is listed as chosen but no step brings it back");

  check_climb(steps, int(list.size()), catalogue, found);
  check_crossword_climb(steps, int(list.size()), catalogue, found);
  return report;
}

}  // namespace contentcheck
