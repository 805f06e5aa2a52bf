/*
 * Turns a step's JSON record into a flat list of the texts a player reads, with figures for its
 * size. step_texts parses the record and picks fields by puzzle type, while the helpers spell
 * words from letter ids or cell numbers and copy strings. Order in the list matters, because clues
 * and questions refer to their answer by its index.
 */
#include "StepTexts.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "game/puzzles/Chars.h"

namespace contentcheck {

namespace {

using nlohmann::json;

// A missing name gives a shared null, which fails the type tests and loops zero times, so callers
// need no check of their own. Otherwise the reference points into `j`, which must outlive it.
const json& member(const json& j, const char* name) {
  static const json none;
  auto it = j.find(name);
  return it == j.end() ? none : *it;
}

std::string letter(const json& id) {
  if (!id.is_number_integer()) return "?";
  const int v = id.get<int>();
  return v >= 0 && v < game::Chars::count ? game::Chars::arr[size_t(v)] : "?";
}

// A word spelled by cell numbers into the board's letter ids (-3 is the
// space between the words of a longer answer).
std::string word_of_cells(const json& cells, const json& chars) {
  std::string w;
  for (const json& c : cells) {
    // A bad cell makes the whole word "?", while a good cell with a bad letter id puts "?" in that
    // place only. Cells 0, -3, 2 give the letter of chars[0], a space and the letter of chars[2].
    if (!c.is_number_integer()) return "?";
    const int cell = c.get<int>();
    if (cell == -3) {
      w += ' ';
      continue;
    }
    if (cell < 0 || size_t(cell) >= chars.size()) return "?";
    w += letter(chars[size_t(cell)]);
  }
  return w;
}

// Negative ids are not letters and do not count: 5, -1, 0 gives 2.
int letter_cells(const json& chars) {
  int n = 0;
  for (const json& c : chars)
    if (c.is_number_integer() && c.get<int>() >= 0) ++n;
  return n;
}

// A crossword's words, their letters and those that share a cell with two or
// more of the others; the share of these, in percent, is its interlock.
void interlock(const json& qus, StepTexts& out) {
  // Zeros replace the -1 too, so a crossword without words still differs from the other types.
  out.interlock = out.words = out.crossing_two = out.word_letters = 0;
  if (!qus.is_array() || qus.empty()) return;
  std::vector<std::set<int>> cells;
  for (const json& q : qus) {
    // As a set, a word counts a cell once however often it lists it, and the -3 of a space stays
    // out.
    std::set<int> c;
    for (const json& cell : member(q, "ans"))
      if (cell.is_number_integer() && cell.get<int>() >= 0) c.insert(cell.get<int>());
    out.word_letters += int(c.size());
    cells.push_back(std::move(c));
  }
  int crossing = 0;
  for (size_t a = 0; a < cells.size(); ++a) {
    int others = 0;
    // Counts words, not crossings: two cells shared with the same word add one.
    for (size_t b = 0; b < cells.size(); ++b)
      if (a != b && std::any_of(cells[a].begin(), cells[a].end(), [&](int c) { return cells[b].count(c) > 0; })) ++others;
    if (others >= 2) ++crossing;
  }
  out.words = int(cells.size());
  out.crossing_two = crossing;
  // Rounds down, so 2 of 3 words give 66. The early return for an empty list keeps the divisor
  // above zero.
  out.interlock = int(100 * crossing / int(cells.size()));
}

void add_strings(StepTexts& out, Kind kind, const json& list) {
  for (const json& t : list)
    if (t.is_string()) out.texts.push_back({kind, t.get<std::string>()});
}

// Unlike add_strings, this drops an empty string.
void add_string(StepTexts& out, Kind kind, const json& j) {
  if (j.is_string() && !j.get<std::string>().empty()) out.texts.push_back({kind, j.get<std::string>()});
}

}  // namespace

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::answer: return "answer";
    case Kind::clue: return "clue";
    case Kind::question: return "question";
    case Kind::hint: return "hint";
    case Kind::item: return "item";
    case Kind::segment: return "segment";
    case Kind::spare: return "spare piece";
  }
  return "text";
}

StepTexts step_texts(int type, const std::string& text) {
  StepTexts out;
  out.type = type;
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    out.error = "the level record is not a JSON object";
    return out;
  }
  const json& qus = member(j, "qus");
  switch (type) {
    case 1:
    case 2: {
      const json& chars = member(j, "chars");
      // The conditional yields a copy, which the loop keeps alive until it ends; anything but an
      // array gives no rounds.
      for (const json& q : qus.is_array() ? qus : json::array()) {
        // Taken before the push, the size is the index the answer is about to get.
        const int answer = int(out.texts.size());
        out.texts.push_back({Kind::answer, word_of_cells(member(q, "ans"), chars)});
        if (type == 1 && member(q, "hint").is_string()) out.texts.push_back({Kind::clue, member(q, "hint").get<std::string>(), answer});
      }
      out.size = chars.is_array() ? letter_cells(chars) : 0;
      if (type == 1) interlock(qus, out);
      if (member(j, "hh").is_number_integer()) out.columns = member(j, "hh").get<int>();
      if (member(j, "vv").is_number_integer()) out.rows = member(j, "vv").get<int>();
      break;
    }
    case 4: {
      std::string w;
      // Here "ans" holds letter ids themselves, not cell numbers into "chars".
      for (const json& id : member(j, "ans")) w += letter(id);
      out.texts.push_back({Kind::answer, w});
      out.size = int(member(j, "ans").size());
      break;
    }
    case 6: {
      for (const json& q : qus.is_array() ? qus : json::array()) {
        const int answer = int(out.texts.size());
        add_string(out, Kind::answer, member(q, "ans"));
        if (member(q, "qus").is_string()) out.texts.push_back({Kind::question, member(q, "qus").get<std::string>(), answer});
      }
      add_strings(out, Kind::segment, member(j, "chars"));
      out.size = qus.is_array() ? int(qus.size()) : 0;
      break;
    }
    case 7:
    case 8: {
      add_string(out, Kind::question, qus);
      add_string(out, Kind::hint, member(j, "hint"));
      // In mode 1 the item texts are left out, but the question, the hint and the size are still
      // read.
      const bool pictures = member(j, "mode").is_number_integer() && member(j, "mode").get<int>() == 1;
      if (type == 7) {
        if (!pictures) {
          add_strings(out, Kind::item, member(j, "texts1"));
          add_strings(out, Kind::item, member(j, "texts2"));
        }
        // The size is the sum of the numbers: 3 and 4 give 7.
        for (const json& n : member(j, "parks"))
          if (n.is_number_integer()) out.size += n.get<int>();
      } else {
        if (!pictures) add_strings(out, Kind::item, member(j, "texts"));
        out.size = member(j, "items").is_number_integer() ? member(j, "items").get<int>() : 0;
      }
      break;
    }
    default:
      out.error = "type " + std::to_string(type) + " is not a puzzle type";
  }
  return out;
}

}  // namespace contentcheck
