#pragma once
// Records read from JSON text: level files, the game data, answers from the
// gift-code service. A record is a plain struct whose fields are declared with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT, so members absent from the
// text keep the struct's defaults and members the struct does not know are
// ignored.
//
// The text comes from outside, so nothing here throws: malformed text, or a
// member of the wrong kind, gives an error result whose message names the
// member ("'words[2].length' must be an integer, not a text"). Kinds are
// judged against the record's default values: a member whose default is an
// integer takes integers only (2.5 is refused rather than cut to 2), a number
// takes any number, a default that is null (an empty optional) takes anything.
// List elements are judged against a default element: the first one of a
// non-empty default list, or for an empty one the element the record makes
// from {} (a nested record), 0, "" or false, whichever it accepts first.
// An integer member takes only integers that fit 32 bits, so 4294967297
// is refused rather than read as 1. Text nested deeper than
// kMaxJsonDepth lists and objects is refused before anything recursive
// sees it: no record of ours comes near that depth.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Log.h"
#include "engine/resources/Result.h"

namespace lumo {

// Deeper than any record the game reads (a level is four deep).
inline constexpr int kMaxJsonDepth = 32;

namespace json_record_detail {

inline const char* kind(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "something else";
  }
}

// Record fields are int or unsigned: a wider number would be cut to its
// low bits by the conversion.
inline bool fits_32_bits(const nlohmann::json& want, const nlohmann::json& got) {
  if (got.is_number_unsigned())
    return got.get<std::uint64_t>() <= (want.is_number_unsigned() ? UINT32_MAX : std::uint64_t(INT32_MAX));
  const std::int64_t v = got.get<std::int64_t>();
  return v >= INT32_MIN && v <= INT32_MAX;
}

inline bool fits(const nlohmann::json& want, const nlohmann::json& got) {
  if (want.is_null()) return true;
  if (want.is_number_float()) return got.is_number();
  if (want.is_number_unsigned()) return got.is_number_unsigned() && fits_32_bits(want, got);
  if (want.is_number_integer()) return got.is_number_integer() && fits_32_bits(want, got);  // unsigned counts as integer
  return want.type() == got.type();
}

// Empty when `got` fits the shape of `want`, else a message naming the first
// member that does not.
inline std::string mismatch(const nlohmann::json& want, const nlohmann::json& got, const std::string& where) {
  if (!fits(want, got)) {
    std::string expected = kind(want);
    if (want.is_number_unsigned() && got.is_number_integer()) expected = "an integer of 0 or more";
    if (want.is_number_integer() && got.is_number_integer() && !fits_32_bits(want, got))
      expected = want.is_number_unsigned() ? "an integer from 0 to 4294967295" : "an integer from -2147483648 to 2147483647";
    if (where.empty()) return "the record must be " + expected + ", not " + kind(got);
    return "'" + where + "' must be " + expected + ", not " + kind(got);
  }
  if (want.is_object()) {
    for (auto it = want.begin(); it != want.end(); ++it) {
      const auto found = got.find(it.key());
      if (found == got.end()) continue;
      std::string problem = mismatch(*it, *found, where.empty() ? it.key() : where + "." + it.key());
      if (!problem.empty()) return problem;
    }
  } else if (want.is_array() && !want.empty()) {
    for (size_t i = 0; i < got.size(); ++i) {
      std::string problem = mismatch(want.front(), got[i], where + "[" + std::to_string(i) + "]");
      if (!problem.empty()) return problem;
    }
  }
  return {};
}

// The first empty list in j not listed in skip, as a pointer.
inline std::optional<nlohmann::json::json_pointer> empty_list(const nlohmann::json& j,
                                                              const nlohmann::json::json_pointer& at,
                                                              const std::vector<nlohmann::json::json_pointer>& skip) {
  if (j.is_array() && j.empty()) {
    for (const auto& s : skip)
      if (s == at) return std::nullopt;
    return at;
  }
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (auto found = empty_list(*it, at / it.key(), skip)) return found;
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i)
      if (auto found = empty_list(j[i], at / i, skip)) return found;
  }
  return std::nullopt;
}

// The record's defaults as JSON, with one default element put into every
// empty list whose element kind can be found out, so mismatch() can judge
// list elements too. Bounded, since a record may contain lists of itself.
template <class T>
const nlohmann::json& shape() {
  static const nlohmann::json result = [] {
    nlohmann::json d = T{};
    std::vector<nlohmann::json::json_pointer> unknown;
    const nlohmann::json probes[] = {nlohmann::json::object(), 0, "", false};
    for (int fills = 0; fills < 16; ++fills) {
      const auto hole = empty_list(d, nlohmann::json::json_pointer(), unknown);
      if (!hole) break;
      bool filled = false;
      for (const auto& probe : probes) {
        try {
          nlohmann::json trial = d;
          trial[*hole] = nlohmann::json::array({probe});
          const nlohmann::json back = trial.get<T>();
          if (back.contains(*hole) && back[*hole].is_array() && back[*hole].size() == 1) {
            d = back;
            filled = true;
            break;
          }
        } catch (const std::exception&) {
          // not this kind of element
        }
      }
      if (!filled) unknown.push_back(*hole);
    }
    return d;
  }();
  return result;
}

// "[json.exception.parse_error.101] parse error at line 2, ..." -> "parse error at line 2, ..."
inline std::string readable(const std::exception& e) {
  std::string text = e.what();
  if (!text.empty() && text.front() == '[') {
    const auto end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

}  // namespace json_record_detail

// Parses text as JSON, keeping nothing nested deeper than max_depth. The
// parser keeps its own stack rather than recursing, and whatever is too deep
// is dropped as it is read, so no later walk (a check, a copy, a dump) ever
// meets it. too_deep says whether anything was dropped; for text that is a
// list, deep_at holds the index of each element that held something too
// deep. Malformed text throws, like nlohmann::json::parse.
struct BoundedJson {
  nlohmann::json value;
  bool too_deep = false;
  std::vector<size_t> deep_at;
};

inline BoundedJson parse_json_bounded(std::string_view text, int max_depth = kMaxJsonDepth) {
  using E = nlohmann::json::parse_event_t;
  BoundedJson out;
  bool root_is_list = false;
  long long element = -1;  // the element of the outermost list being read
  const auto callback = [&](int depth, E event, nlohmann::json&) {
    const bool opens = event == E::object_start || event == E::array_start;
    if (depth == 0 && opens) root_is_list = event == E::array_start;
    if (depth == 1 && root_is_list && (opens || event == E::value)) ++element;
    if (!opens || depth < max_depth) return true;  // the outermost opens at depth 0
    if (root_is_list && element >= 0 && (out.deep_at.empty() || out.deep_at.back() != size_t(element)))
      out.deep_at.push_back(size_t(element));
    out.too_deep = true;
    return false;
  };
  out.value = nlohmann::json::parse(text, callback);
  return out;
}

inline std::string too_deep_message(int max_depth = kMaxJsonDepth) {
  return "lists and objects are nested more than " + std::to_string(max_depth) + " deep";
}

// The same judgement of a value already read (one element of a list read
// with parse_json_bounded, whose depth is already bounded).
template <class T>
Result<T> read_json_value(const nlohmann::json& parsed) {
  Result<T> result;
  try {
    result.error = json_record_detail::mismatch(json_record_detail::shape<T>(), parsed, "");
    if (result.error.empty()) result.value = parsed.get<T>();
  } catch (const std::exception& e) {
    result.value.reset();
    result.error = json_record_detail::readable(e);
  }
  return result;
}

template <class T>
Result<T> read_json_record(std::string_view text) {
  BoundedJson bounded;
  try {
    bounded = parse_json_bounded(text);
  } catch (const std::exception& e) {
    Result<T> result;
    result.error = json_record_detail::readable(e);
    return result;
  }
  if (bounded.too_deep) {
    Result<T> result;
    result.error = too_deep_message();
    return result;
  }
  return read_json_value<T>(bounded.value);
}

// Pretty-printed with two-space indents; text that is not valid UTF-8 is
// written with replacement characters rather than failing.
template <class T>
std::string write_json_record(const T& record) {
  try {
    const nlohmann::json j = record;
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception& e) {
    log_error("json: cannot write record: " + json_record_detail::readable(e));
    return {};
  }
}

}  // namespace lumo
