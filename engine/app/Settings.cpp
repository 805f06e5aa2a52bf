/*
 * Holds the program's settings as one TOML table. The defaults file declares which keys exist and
 * of what type; a user file and single flags are then laid over it, both through merge, which
 * takes what fits and reports the rest. Loading starts from a fresh table, so flags have to be set
 * after it or they are lost. The readers look up dotted keys such as window.width and give the
 * caller's fallback, with a warning, when a key is undeclared or of another type.
 */
#include "engine/app/Settings.h"

#include <toml++/toml.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <type_traits>

#include "engine/app/Log.h"
#include "engine/app/SafeFile.h"

namespace lumo {

struct Settings::Values {
  toml::table table;
};

namespace {

// Keys whose value must be one of a few words; anything else keeps the default.
struct Choice {
  std::string_view key;
  std::vector<std::string_view> allowed;
};
// A key without an entry here accepts whatever text it is given.
const Choice kChoices[] = {
    {"app.platform", {"android", "ios", "osx"}},
};

// Numeric keys and the values that make sense for them; anything outside
// (NaN and infinities included) keeps the default. The frame rate is left
// to App, which keeps it within what the frame loop can divide by.
struct Range {
  std::string_view key;
  double lowest, highest;
};
// Both ends are allowed values. The limits apply to overrides as merge takes them in; the defaults
// file is not measured against them.
const Range kRanges[] = {
    {"app.screen_sleep_seconds", -1, 86400},
    {"http.connect_timeout_ms", 1, 600000},
    {"http.total_timeout_ms", 1, 3600000},
    {"http.max_answer_bytes", 1, 16 * 1024 * 1024},
    {"window.width", 100, 8000},
    {"window.height", 100, 8000},
    {"ads.fill_rate", 0, 1},
    {"ads.load_seconds", 0, 600},
    // An advert must be closable, and soon.
    {"ads.show_seconds", 0.5, 600},
};

// How a number is shown in a message: integers without a fraction.
std::string number_text(double v) {
  // Named by hand because a stream's wording for these varies between platforms. Other values get
  // the stream's six significant digits: 86400 stays 86400, while 3600000 shows as 3.6e+06.
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  std::ostringstream out;
  out << v;
  return out.str();
}

// Passes whatever is not a number and keys without a range, since the type was checked earlier.
// `declared` is the value now in the table, so a refused flag keeps what the user file set, and
// the message names that value. For window.width = 50 it reports 100 to 8000 and returns false.
bool in_range(std::string_view key, const toml::node& node, const toml::node& declared, std::string& why) {
  if (!node.is_number()) return true;
  for (const Range& range : kRanges) {
    if (range.key != key) continue;
    const double v = node.is_integer() ? double(node.as_integer()->get()) : node.as_floating_point()->get();
    if (v >= range.lowest && v <= range.highest) return true;  // false for NaN
    const double kept = declared.is_integer() ? double(declared.as_integer()->get()) : declared.value_or(0.0);
    why = "'" + std::string(key) + "' is " + number_text(v) + ", outside " + number_text(range.lowest) + " to " +
          number_text(range.highest) + "; keeping " + number_text(kept);
    return false;
  }
  return true;
}

const char* kind(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::string: return "a text";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "true or false";
    case toml::node_type::date: return "a date";
    case toml::node_type::time: return "a time";
    case toml::node_type::date_time: return "a date-time";
    case toml::node_type::array: return "a list";
    case toml::node_type::table: return "a section";
    default: return "nothing";
  }
}

// An integer may stand where a number is declared; nothing else converts.
bool fits(const toml::node& declared, const toml::node& given) {
  if (declared.type() == given.type()) return true;
  return declared.is_floating_point() && given.is_integer();
}

// Goes down one section per dot: for ads.fill_rate it gets ads, drops four characters and gets
// fill_rate. The result is null when a part is missing or when a part before the last is a plain
// value. The pointer belongs to the table and must not be kept across an assign to the same key.
const toml::node* find(const toml::table& root, std::string_view dotted) {
  const toml::table* table = &root;
  while (true) {
    const size_t dot = dotted.find('.');
    const toml::node* node = table->get(dotted.substr(0, dot));
    if (!node || dot == std::string_view::npos) return node;
    table = node->as_table();
    if (!table) return nullptr;
    dotted.remove_prefix(dot + 1);
  }
}

// Replaces the value of a declared key with a copy of `value`, turning an
// integer into a number where a number is declared.
void assign(toml::table& root, std::string_view dotted, const toml::node& value) {
  // The key must already be declared: neither the parent section nor the old value is tested for
  // null here. The const_cast only undoes what find added, as root itself is not const.
  const size_t dot = dotted.rfind('.');
  toml::table* parent = &root;
  if (dot != std::string_view::npos) parent = const_cast<toml::node*>(find(root, dotted.substr(0, dot)))->as_table();
  const std::string last(dot == std::string_view::npos ? dotted : dotted.substr(dot + 1));
  // Read before the insertion replaces the old value. Storing 3 as 3.0 keeps the key a number, so
  // a later flag of 2.5 still fits; left as an integer, the key would refuse it.
  const bool to_number = parent->get(last)->is_floating_point() && value.is_integer();
  // visit hands over the value in its concrete type, which insert_or_assign needs to make the
  // copy. The conversion is compiled for integers alone.
  value.visit([&](const auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    if constexpr (std::is_same_v<V, toml::value<int64_t>>) {
      if (to_number) {
        parent->insert_or_assign(last, static_cast<double>(v.get()));
        return;
      }
    }
    parent->insert_or_assign(last, v);
  });
}

using Where = std::function<std::string(const toml::node&)>;
using Report = std::function<void(std::string)>;

bool allowed_choice(std::string_view key, const toml::node& node, const toml::node& declared, std::string& why) {
  const auto* text = node.as_string();
  if (!text) return true;
  // The loop over the words does not stop at a match, because the message needs the full list.
  // Words are compared exactly, so Android is not android.
  for (const Choice& choice : kChoices) {
    if (choice.key != key) continue;
    std::string words;
    bool allowed = false;
    for (std::string_view a : choice.allowed) {
      allowed = allowed || text->get() == a;
      words += (words.empty() ? "" : ", ") + std::string(a);
    }
    if (!allowed)
      why = "'" + std::string(key) + "' is \"" + text->get() + "\", which is not one of " + words + "; keeping \"" +
            declared.value_or(std::string()) + "\"";
    return allowed;
  }
  return true;
}

// Walks a table of overrides beside the declared one, taking each value that
// matches a declared key and type and reporting the rest.
void merge(toml::table& root, const toml::table& given, const std::string& prefix, const Where& where,
           const Report& report) {
  // Keys are looked up from the root by their full dotted name. A user section http with
  // total_timeout_ms first matches as a section on both sides, then recurses with the prefix http
  // and finds http.total_timeout_ms. Each refusal skips one entry and the walk goes on, so one bad
  // line does not cost the user the others.
  for (const auto& [name, node] : given) {
    const std::string key = prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
    const toml::node* declared = find(root, key);
    if (!declared) {
      report("settings: " + where(node) + ": unknown setting '" + key + "', ignored");
      continue;
    }
    // Sections are merged, not assigned, so the keys the user leaves out keep their values. A
    // section given for a plain value, or the reverse, falls through to the type check and is
    // refused there.
    if (declared->is_table() && node.is_table()) {
      merge(root, *node.as_table(), key, where, report);
      continue;
    }
    if (!fits(*declared, node)) {
      report("settings: " + where(node) + ": '" + key + "' must be " + kind(*declared) + ", not " + kind(node) +
             "; ignored");
      continue;
    }
    const toml::array* list = node.as_array();
    const toml::array* declared_list = declared->as_array();
    bool elements_fit = true;
    // The first declared element sets the type for the whole list. An empty declared list gives
    // nothing to compare with, so its overrides are taken unchecked. One wrong element drops the
    // entire override, and only the first is reported.
    if (list && declared_list && !declared_list->empty()) {
      for (const toml::node& element : *list) {
        if (fits((*declared_list)[0], element)) continue;
        report("settings: " + where(element) + ": the elements of '" + key + "' must be " +
               kind((*declared_list)[0]) + ", not " + kind(element) + "; ignored");
        elements_fit = false;
        break;
      }
    }
    if (!elements_fit) continue;
    std::string why;
    // The first check that fails writes `why` and the second is then skipped, so the message has
    // one cause.
    if (!allowed_choice(key, node, *declared, why) || !in_range(key, node, *declared, why)) {
      report("settings: " + where(node) + ": " + why);
      continue;
    }
    assign(root, key, node);
  }
}

std::string where(const std::string& source, const toml::node& node) {
  return source + ":" + std::to_string(node.source().begin.line);
}

// A settings file is a page or two of text; one far larger is not ours.
// Opened without blocking: a FIFO or a device in its place would hang the start.
std::optional<std::string> read_file(const std::filesystem::path& file) {
  std::string why;
  std::optional<std::string> text = read_small_file(file, 1024 * 1024, why);
  // A missing file leaves `why` empty and is not logged here; the callers report it in their own
  // words.
  if (!text && !why.empty()) log_warning("settings: " + file.string() + ": " + why);
  return text;
}

}  // namespace

// These are defined here because destroying or replacing values_ needs the complete Values type.
// After a move the source has no table, so it must be loaded or assigned again before it is read.
Settings::Settings() : values_(std::make_unique<Values>()) {}
Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

// False means that the defaults could not be read or parsed. Trouble with the user file is
// recorded as a problem, or merely logged when the file is absent, and the result is still true.
bool Settings::load(const std::filesystem::path& defaults, const std::optional<std::filesystem::path>& user) {
  problems_.clear();
  misused_.clear();
  values_ = std::make_unique<Values>();
  const std::optional<std::string> text = read_file(defaults);
  if (!text) {
    problem("settings: cannot read the defaults " + defaults.string());
    return false;
  }
  if (!load_defaults(*text, defaults.string())) return false;
  if (!user) return true;
  // The overloads with an error code do not throw; a path that cannot be examined counts as
  // absent.
  std::error_code ec;
  if (!std::filesystem::exists(*user, ec)) {
    log_info("settings: no user settings at " + user->string() + "; using the defaults");
    return true;
  }
  // A FIFO or a device would block the start for ever, and a folder is
  // nothing to read.
  if (!std::filesystem::is_regular_file(*user, ec)) {
    problem("settings: " + user->string() + " is not a regular file; using the defaults");
    return true;
  }
  const std::optional<std::string> user_text = read_file(*user);
  if (!user_text)
    problem("settings: cannot read " + user->string() + "; using the defaults");
  else
    load_user(*user_text, user->string());
  return true;
}

bool Settings::load_text(std::string_view defaults_toml, std::string_view user_toml) {
  problems_.clear();
  misused_.clear();
  values_ = std::make_unique<Values>();
  if (!load_defaults(defaults_toml, "defaults")) return false;
  if (!user_toml.empty()) load_user(user_toml, "user settings");
  return true;
}

// On a parse error the table is left empty, so later flags are unknown settings and the readers
// return their fallbacks.
bool Settings::load_defaults(std::string_view toml_text, const std::string& source) {
  try {
    values_->table = toml::parse(toml_text, source);
    return true;
  } catch (const toml::parse_error& e) {
    problem("settings: " + source + ":" + std::to_string(e.source().begin.line) + ":" +
            std::to_string(e.source().begin.column) + ": " + std::string(e.description()) +
            "; no settings are declared");
    values_->table = toml::table{};
    return false;
  }
}

void Settings::load_user(std::string_view toml_text, const std::string& source) {
  toml::table user;
  try {
    // Parsed into a table of its own, so a syntax error halfway through leaves the defaults
    // untouched.
    user = toml::parse(toml_text, source);
  } catch (const toml::parse_error& e) {
    problem("settings: " + source + ":" + std::to_string(e.source().begin.line) + ":" +
            std::to_string(e.source().begin.column) + ": " + std::string(e.description()) +
            "; the whole file is ignored");
    return;
  }

  merge(values_->table, user, "", [&](const toml::node& node) { return where(source, node); },
        [this](std::string text) { problem(std::move(text)); });
}

void Settings::set(std::string_view dotted_key, std::string_view value) {
  const std::string key(dotted_key);
  const std::string shown = "flag " + key + "=" + std::string(value);
  // Looked up before parsing because the declared type decides how the flag's text is read below.
  const toml::node* declared = find(values_->table, key);
  if (!declared || declared->is_table()) {
    problem("settings: " + shown + ": " + (declared ? "a section, not a setting" : "unknown setting") + ", ignored");
    return;
  }
  // The flag becomes a one-key table of overrides and goes through the same
  // checks as a user file.
  toml::table given;
  toml::table* at = &given;
  std::string_view rest = dotted_key;
  // For window.width this makes a section window inside given, moves `at` into it and leaves width
  // in `rest` as the last name.
  for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
    at = at->insert_or_assign(rest.substr(0, dot), toml::table{}).first->second.as_table();
    rest.remove_prefix(dot + 1);
  }
  // A text is taken as typed, without quotes. Other types are read as TOML, so 800 becomes an
  // integer and true a boolean; whether that suits the key is left to merge.
  if (declared->is_string()) {
    at->insert_or_assign(rest, std::string(value));
  } else {
    try {
      const std::string line = "v = " + std::string(value);
      const toml::table parsed = toml::parse(std::string_view(line), std::string_view("flag"));
      parsed.get("v")->visit([&](const auto& v) { at->insert_or_assign(rest, v); });
    } catch (const toml::parse_error&) {
      // The parser's own words ("expected 'false'") would only confuse here.
      problem("settings: " + shown + ": not " + kind(*declared) + "; ignored");
      return;
    }
  }
  merge(values_->table, given, "", [&](const toml::node&) { return shown; },
        [this](std::string text) { problem(std::move(text)); });
}

void Settings::problem(std::string text) {
  // Logged first, as the move on the next line empties the text.
  log_error(text);
  problems_.push_back(std::move(text));
}

void Settings::misuse(std::string_view dotted_key, std::string_view wanted) const {
  // One warning per key until the next load, whatever type is asked for, so a reader called every
  // frame does not flood the log.
  if (misused_.find(dotted_key) != misused_.end()) return;
  misused_.emplace(dotted_key);
  const toml::node* node = find(values_->table, dotted_key);
  log_warning("settings: '" + std::string(dotted_key) + "' read as " + std::string(wanted) + " but " +
              (node ? std::string("declared as ") + kind(*node) : std::string("not declared")));
}

std::string Settings::text(std::string_view dotted_key, std::string_view def) const {
  const toml::node* node = find(values_->table, dotted_key);
  if (const auto* value = node ? node->as_string() : nullptr) return value->get();
  misuse(dotted_key, "a text");
  return std::string(def);
}

long long Settings::integer(std::string_view dotted_key, long long def) const {
  const toml::node* node = find(values_->table, dotted_key);
  // A declared 2.5 is not rounded: it counts as misuse and gives the fallback.
  if (const auto* value = node ? node->as_integer() : nullptr) return value->get();
  misuse(dotted_key, "an integer");
  return def;
}

double Settings::number(std::string_view dotted_key, double def) const {
  const toml::node* node = find(values_->table, dotted_key);
  if (const auto* value = node ? node->as_floating_point() : nullptr) return value->get();
  // A default written as 3 has the integer type, yet a caller may read it as a number and gets
  // 3.0.
  if (const auto* value = node ? node->as_integer() : nullptr) return static_cast<double>(value->get());
  misuse(dotted_key, "a number");
  return def;
}

bool Settings::flag(std::string_view dotted_key, bool def) const {
  const toml::node* node = find(values_->table, dotted_key);
  if (const auto* value = node ? node->as_boolean() : nullptr) return value->get();
  misuse(dotted_key, "true or false");
  return def;
}

std::vector<std::string> Settings::text_list(std::string_view dotted_key) const {
  std::vector<std::string> out;
  const toml::node* node = find(values_->table, dotted_key);
  const toml::array* list = node ? node->as_array() : nullptr;
  if (!list) {
    misuse(dotted_key, "a list");
    return out;
  }
  // Elements that are not texts are left out without a warning, so the result may be shorter than
  // the list.
  for (const toml::node& element : *list)
    if (const auto* text = element.as_string()) out.push_back(text->get());
  return out;
}

}  // namespace lumo
