#include "QuestionSegmentsSource.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SourceText.h"
#include "game/puzzles/question_segments/SegmentPlan.h"

namespace levelc {

namespace {

using game::question_segments::kMaxPerRow;
using game::question_segments::kMaxQuestions;
using game::question_segments::kMaxRows;

struct QuestionSource {
  int line = 0;
  std::string text;
  int answer_line = 0;
  std::string answer;               // joined
  std::vector<std::string> pieces;  // as cut
  bool adds_pieces = true;          // false when an earlier question has the same answer
};

// A segment on its way to the board; `answer` -1 for an extra or a blank.
struct Piece {
  std::string text;
  int answer = -1;
  int order = 0;  // its place in its answer's cut
};

// "بح/ر" -> {"بح", "ر"}; every piece made of letters of the game's alphabet.
bool read_pieces(const std::string& value, std::vector<std::string>& out, int line, Diagnostics& diag) {
  bool ok = true;
  std::istringstream parts(value);
  for (std::string part; std::getline(parts, part, '/');) {
    const std::string piece = trim(part);
    if (piece.empty()) {
      diag.at(line, "an empty segment: every '/' must stand between two pieces");
      ok = false;
      continue;
    }
    bool valid = true;
    const auto cps = code_points(piece, valid);
    if (!valid) {
      diag.at(line, "the text is not valid UTF-8");
      return false;
    }
    for (const CodePoint& cp : cps) {
      if (cp.value == ' ') {
        diag.at(line, "'" + piece + "' holds a space: an answer is one word, and its pieces are cut with '/'");
        ok = false;
        break;
      }
      if (letter_id(cp.text) < 0) {
        diag.at(line, not_a_letter(cp));
        ok = false;
        break;
      }
    }
    out.push_back(piece);
  }
  if (!value.empty() && value.back() == '/') {
    diag.at(line, "an empty segment: every '/' must stand between two pieces");
    ok = false;
  }
  return ok;
}

bool read_count(const std::string& s, int& out) {
  if (s.empty() || s.size() > 3 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  out = std::stoi(s);
  return true;
}

// Board positions (in the order the game makes the segments) for the pieces,
// shuffled with a seed of the step, trying further seeds until no two pieces
// that follow each other in an answer sit next to each other in reading
// order: the player should have to look for every one.
std::vector<int> lay_out(const std::vector<Piece>& pieces, int per_row, int step) {
  const size_t n = pieces.size();
  std::vector<int> places(n);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::mt19937 rng(uint32_t(step) * 7919u + uint32_t(attempt));
    for (size_t i = 0; i < n; ++i) places[i] = int(i);
    for (size_t i = n; i > 1; --i) std::swap(places[i - 1], places[rng() % i]);
    bool adjacent = false;
    for (size_t a = 0; a < n && !adjacent; ++a)
      for (size_t b = 0; b < n && !adjacent; ++b) {
        if (pieces[a].answer < 0 || pieces[b].answer != pieces[a].answer || pieces[b].order != pieces[a].order + 1)
          continue;
        adjacent = places[b] == places[a] + 1 && places[a] / per_row == places[b] / per_row;
      }
    if (!adjacent) break;
  }
  return places;
}

std::vector<std::string> answers_of(const game::web_item6& level) {
  std::vector<std::string> out;
  for (const auto& q : level.qus) out.push_back(q.ans);
  return out;
}

}  // namespace

std::optional<CompiledStep> compile_question_segments(const std::string& text, int step, Diagnostics& diag) {
  int board_line = 0, rows = 0, per_row = 0;
  int blanks = 0;
  std::vector<QuestionSource> questions;
  std::vector<std::pair<int, std::string>> extras;  // line, piece

  SourceReader lines(text, diag, "type, board, question, answer, extra, blanks");
  KeyLine kl;
  while (lines.next(kl)) {
    const int line_no = kl.line;
    const std::string& key = kl.key;
    const std::string& value = kl.value;
    if (key == "board") {
      if (board_line) diag.at(line_no, "a second board; the first one is at line " + std::to_string(board_line));
      board_line = line_no;
      const auto x = value.find('x');
      if (x == std::string::npos || !read_count(trim(value.substr(0, x)), rows) ||
          !read_count(trim(value.substr(x + 1)), per_row)) {
        diag.at(line_no, "'board:' is rows x segments in a row, for example 'board: 3 x 4'");
      } else if (rows < 1 || rows > kMaxRows || per_row < 1 || per_row > kMaxPerRow) {
        diag.at(line_no, "the board is " + std::to_string(rows) + " x " + std::to_string(per_row) + "; 1 to " +
                          std::to_string(kMaxRows) + " rows of 1 to " + std::to_string(kMaxPerRow) +
                          " segments fit the screen");
      }
    } else if (key == "question") {
      if (value.empty()) diag.at(line_no, "the question is empty");
      for (const QuestionSource& q : questions)
        if (q.text == value) diag.at(line_no, "the same question as at line " + std::to_string(q.line));
      if (!valid_utf8(value)) diag.at(line_no, "the question is not valid UTF-8");
      questions.push_back({line_no, value, 0, {}, {}, true});
    } else if (key == "answer") {
      if (questions.empty() || questions.back().answer_line) {
        diag.at(line_no, "'answer:' belongs to a question; write 'question:' first");
        continue;
      }
      QuestionSource& q = questions.back();
      q.answer_line = line_no;
      if (value.empty()) {
        diag.at(line_no, "the answer is empty");
        continue;
      }
      if (!read_pieces(value, q.pieces, line_no, diag)) continue;
      for (const std::string& p : q.pieces) q.answer += p;
    } else if (key == "extra") {
      std::vector<std::string> pieces;
      if (value.empty()) diag.at(line_no, "'extra:' lists segments, cut with '/'");
      else if (read_pieces(value, pieces, line_no, diag))
        for (const std::string& p : pieces) extras.emplace_back(line_no, p);
    } else if (key == "blanks") {
      if (!read_count(value, blanks)) diag.at(line_no, "'blanks:' is a number of blank segments");
    } else {
      lines.unknown(kl);
    }
  }

  const int line_no = lines.line();
  if (!board_line) diag.at(line_no, "the source has no 'board:'");
  if (questions.empty()) diag.at(line_no, "the source has no questions");
  if (int(questions.size()) > kMaxQuestions)
    diag.at(questions[size_t(kMaxQuestions)].line, "a question too many: the two columns hold " +
                                                    std::to_string(kMaxQuestions));
  for (const QuestionSource& q : questions)
    if (!q.answer_line) diag.at(q.line, "the question has no 'answer:'");
  if (!diag.clean()) return std::nullopt;

  // One build solves every question with the same answer: the later ones add no segments.
  for (size_t i = 0; i < questions.size(); ++i)
    for (size_t e = 0; e < i; ++e)
      if (questions[e].answer == questions[i].answer && questions[e].adds_pieces) {
        questions[i].adds_pieces = false;
        if (questions[e].pieces != questions[i].pieces)
          diag.at(questions[i].answer_line, "the same answer as at line " + std::to_string(questions[e].answer_line) +
                                             ", cut another way; one build solves both, so cut it the same");
        break;
      }

  // What would trip the player up: a piece that is a whole answer by itself
  // (unless the answer is meant to be one segment), and a cut whose first
  // pieces already spell another answer, which the game would solve instead.
  auto answer_at = [&](const std::string& s) -> const QuestionSource* {
    for (const QuestionSource& q : questions)
      if (q.answer == s) return &q;
    return nullptr;
  };
  for (const QuestionSource& q : questions) {
    if (!q.adds_pieces) continue;
    std::string partial;
    for (size_t k = 0; k < q.pieces.size(); ++k) {
      const std::string& p = q.pieces[k];
      if (q.pieces.size() > 1)
        if (const QuestionSource* other = answer_at(p))
          diag.at(q.answer_line, "the segment '" + p + "' is by itself the answer of the question at line " +
                                  std::to_string(other->line));
      partial += p;
      if (k + 1 < q.pieces.size())
        if (const QuestionSource* other = answer_at(partial))
          diag.at(q.answer_line, "its first pieces spell '" + partial + "', the answer of the question at line " +
                                  std::to_string(other->line) + ", which the game would solve first");
    }
  }
  for (const auto& [line, p] : extras)
    if (const QuestionSource* other = answer_at(p))
      diag.at(line, "the extra segment '" + p + "' is by itself the answer of the question at line " +
                     std::to_string(other->line));
  if (!diag.clean()) return std::nullopt;

  std::vector<Piece> pieces;
  for (size_t i = 0; i < questions.size(); ++i)
    if (questions[i].adds_pieces)
      for (size_t k = 0; k < questions[i].pieces.size(); ++k) pieces.push_back({questions[i].pieces[k], int(i), int(k)});
  for (const auto& extra : extras) pieces.push_back({extra.second, -1, 0});
  for (int b = 0; b < blanks; ++b) pieces.push_back({"", -1, 0});
  const int cells = rows * per_row;
  if (int(pieces.size()) > cells) {
    diag.at(board_line, "the board has " + std::to_string(cells) + " cells for " + std::to_string(pieces.size()) +
                         " segments (answers, extras and blanks)");
    return std::nullopt;
  }

  game::web_item6 level;
  level.hh = rows;
  level.vv = per_row;
  level.chars.assign(size_t(cells), "");
  const std::vector<int> places = lay_out(pieces, per_row, step);
  // The game makes the segment at place k from chars[cells - 1 - k].
  for (size_t i = 0; i < pieces.size(); ++i) level.chars[size_t(cells - 1 - places[i])] = pieces[i].text;
  for (const QuestionSource& q : questions) level.qus.push_back({q.text, q.answer, false, false});

  // Whatever the game itself would refuse (answers the board cannot build, ...).
  const lumo::Result<void> playable = game::question_segments::level_problem(level);
  if (!playable) {
    diag.at(board_line, "the game would refuse this level: " + playable.error);
    return std::nullopt;
  }
  // Every way of playing it must be finishable by taps: pieces that build an
  // answer in a way the author did not mean must not strand another answer.
  bool gave_up = false;
  const auto stuck = game::question_segments::dead_end(level.chars, answers_of(level), gave_up);
  if (stuck) {
    std::string builds;
    for (const auto& b : *stuck) {
      std::string taps;
      for (int s : b.segments) taps += (taps.empty() ? "" : "+") + level.chars[size_t(s)];
      builds += (builds.empty() ? "" : ", then ") + level.qus[size_t(b.question)].ans + " as " + taps;
    }
    diag.at(board_line, "a player can get stuck: after building " + builds +
                         ", the segments left cannot build the open answers");
    return std::nullopt;
  }
  if (gave_up) diag.at(board_line, "the board has too many ways to play to check them all; use longer or fewer pieces");
  if (!diag.clean()) return std::nullopt;
  CompiledStep out;
  out.json = nlohmann::json(level).dump();
  return out;
}

}  // namespace levelc
