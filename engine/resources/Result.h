#pragma once
// What reading or checking outside input gives back: the value, or the
// reason it was refused, in words fit for a log line. One shape for every
// such reader (level files, answers from the gift-code service, the level
// compiler's sources), so a caller handles a refusal the same way everywhere.
#include <optional>
#include <string>
#include <utility>

namespace lumo {

template <class T>
struct Result {
  std::optional<T> value;
  std::string error;

  explicit operator bool() const { return value.has_value(); }
};

// The form for a check that hands nothing back: it passes, or says why not.
// `ok` says which, so success never hangs on a message being empty.
template <>
struct Result<void> {
  bool ok = true;
  std::string error;

  explicit operator bool() const { return ok; }
};

// A failed check: `return lumo::failure("the level has no questions");`.
inline Result<void> failure(std::string why) { return {false, std::move(why)}; }

}  // namespace lumo
