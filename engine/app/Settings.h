#pragma once
// The game's settings: content/settings.toml declares every key with its
// default value and type; a user file (which may be absent) and command-line
// flags override them. Settings are outside input: an unknown key, malformed
// TOML or a value of the wrong type is reported (an error line in the log and
// an entry in problems()) and ignored, and the declared default stays.
//
// Keys are dotted: "app.platform" is `platform` in the [app] section.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

class Settings {
 public:
  Settings();
  ~Settings();
  Settings(Settings&&) noexcept;
  Settings& operator=(Settings&&) noexcept;

  // Returns false when the defaults could not be read or parsed: then no key
  // is declared and every getter gives its fallback. Problems in the user
  // file never make it fail. Loading again starts afresh.
  bool load(const std::filesystem::path& defaults, const std::optional<std::filesystem::path>& user);
  // The same from texts; an empty user text means no user file.
  bool load_text(std::string_view defaults_toml, std::string_view user_toml);

  // A command-line flag. The value is read as the declared key's type: a text
  // key takes it as it is, any other key reads it as a TOML value ("30",
  // "true", "1.5", ["a", "b"]).
  void set(std::string_view dotted_key, std::string_view value);

  // The value, or def when the key is not declared or holds another type (a
  // fault in the caller, logged once per key). number() also reads integers.
  std::string text(std::string_view dotted_key, std::string_view def = "") const;
  long long integer(std::string_view dotted_key, long long def = 0) const;
  double number(std::string_view dotted_key, double def = 0) const;
  bool flag(std::string_view dotted_key, bool def = false) const;
  // The texts of a list (other elements skipped); empty when not a list.
  std::vector<std::string> text_list(std::string_view dotted_key) const;

  // Every problem found since the last load, each also logged when found.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  struct Values;

  bool load_defaults(std::string_view toml, const std::string& source);
  void load_user(std::string_view toml, const std::string& source);
  void problem(std::string text);
  void misuse(std::string_view dotted_key, std::string_view wanted) const;

  std::unique_ptr<Values> values_;
  std::vector<std::string> problems_;
  mutable std::set<std::string, std::less<>> misused_;  // keys already warned about
};

}  // namespace lumo
