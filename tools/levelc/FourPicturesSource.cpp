/*
 * Compiles a four pictures source into the JSON level record and its picture entries. The lines
 * are read once into the answer's letters, the button letters and the picture specs, with faults
 * sent to diag along the way; a diag that is not clean then yields nullopt before the record is
 * built. Without a "letters:" line, fill_buttons derives the buttons from the answer and the step
 * alone, and the game's level_problem judges the result either way.
 */
#include "FourPicturesSource.h"

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

#include "SourceText.h"
#include "game/puzzles/four_pictures/Game4Scene.h"
#include "game/puzzles/Chars.h"

namespace levelc {

namespace {

constexpr int kPictures = 4;

// The letters of a word or a letter list, each checked against the alphabet.
bool read_letters(const std::vector<CodePoint>& cps, std::vector<int>& ids, int line, Diagnostics& diag) {
  // Goes on after a refused letter so that each one gets its message. Accepted ids are appended to
  // what ids already holds, which the "letters:" loop relies on by calling once per letter.
  bool ok = true;
  for (const auto& cp : cps) {
    const int id = letter_id(cp.text);
    if (id < 0) {
      diag.at(line, not_a_letter(cp));
      ok = false;
      continue;
    }
    ids.push_back(id);
  }
  return ok;
}

// The answer's letters and decoys (letters the answer does not use), shuffled
// onto the buttons by a generator seeded with the step. mt19937's sequence is
// fixed by the standard and only its raw output is used, so every compiler
// gives the same buttons.
std::vector<int> fill_buttons(const std::vector<int>& answer, int step) {
  // Unsigned arithmetic wraps at 2^32: step 2 gives 5308871522 - 4294967296 + 4 = 1013904230. The
  // decoys are drawn before the shuffle, and a change to the order or number of draws would move
  // the buttons of levels compiled without "letters:".
  std::mt19937 gen(uint32_t(step) * 2654435761u + 4u);
  auto below = [&](size_t n) { return size_t(gen() % n); };
  std::vector<int> decoys;
  for (int id = 0; id < game::Chars::count; ++id)
    if (std::find(answer.begin(), answer.end(), id) == answer.end()) decoys.push_back(id);
  std::vector<int> buttons = answer;
  // A letter repeated in the answer keeps a button for each use, so a 3-letter answer leaves 9 of
  // the 12 buttons to decoys. Each drawn decoy is erased, which keeps them distinct; the alphabet
  // must hold enough unused letters, since below(0) would divide by zero.
  while (int(buttons.size()) < game::four_pictures::kButtons) {
    const size_t k = below(decoys.size());
    buttons.push_back(decoys[k]);
    decoys.erase(decoys.begin() + std::ptrdiff_t(k));
  }
  // Fisher-Yates from the end: below(i + 1) can return i itself, which leaves that letter where it
  // is.
  for (size_t i = buttons.size() - 1; i > 0; --i) std::swap(buttons[i], buttons[below(i + 1)]);
  return buttons;
}

}  // namespace

std::optional<CompiledStep> compile_four_pictures(const std::string& text, int step, Diagnostics& diag) {
  int line_no = 0;

  int answer_line = 0, letters_line = 0;
  std::string answer;
  std::vector<int> ans, btns;
  std::vector<PictureSpec> pictures;
  std::vector<int> picture_lines;

  SourceReader lines(text, diag, "type, answer, picture, letters");
  KeyLine kl;
  while (lines.next(kl)) {
    line_no = kl.line;
    const std::string& key = kl.key;
    const std::string& value = kl.value;
    if (key == "answer") {
      if (answer_line) {
        diag.at(line_no, "a second answer; the first one is at line " + std::to_string(answer_line));
        continue;
      }
      // Set before the checks, so a refused answer still counts as given and is not also reported
      // as missing.
      answer_line = line_no;
      answer = value;
      bool valid = true;
      const auto cps = code_points(value, valid);
      if (!valid) {
        diag.at(line_no, "the answer is not valid UTF-8");
        continue;
      }
      if (value.empty()) {
        diag.at(line_no, "the answer is empty");
        continue;
      }
      if (std::any_of(cps.begin(), cps.end(), [](const CodePoint& cp) { return cp.value == ' ' || cp.value == '\t'; })) {
        diag.at(line_no, "an answer is one word, without spaces");
        continue;
      }
      if (!read_letters(cps, ans, line_no, diag)) continue;
      if (ans.size() < 2) diag.at(line_no, "an answer needs at least two letters");
      if (int(ans.size()) > kFourPicturesMaxAnswer)
        diag.at(line_no, "'" + value + "' has " + std::to_string(ans.size()) + " letters; at most " +
             std::to_string(kFourPicturesMaxAnswer) + " keep the squares large enough to tap");
    } else if (key == "picture") {
      auto picture = parse_picture(value);
      if (!picture) {
        diag.at(line_no, picture.error);
        continue;
      }
      PictureSpec p = *picture.value;
      // Only the emoji is compared, so another colour does not make a picture different. The
      // duplicate is still added, which keeps it in the count checked after the loop.
      for (size_t k = 0; k < pictures.size(); ++k)
        if (pictures[k].emoji == p.emoji)
          diag.at(line_no, "the same picture as the one at line " + std::to_string(picture_lines[k]) +
               "; four different pictures make the riddle");
      p.width = p.height = game::four_pictures::kPictureSide;
      pictures.push_back(p);
      picture_lines.push_back(line_no);
    } else if (key == "letters") {
      if (letters_line) {
        diag.at(line_no, "a second 'letters:'; the first one is at line " + std::to_string(letters_line));
        continue;
      }
      letters_line = line_no;
      for (const std::string& token : split_ws(value)) {
        bool valid = true;
        const auto cps = code_points(token, valid);
        if (!valid) {
          diag.at(line_no, "the letters are not valid UTF-8");
          break;
        }
        if (cps.size() != 1) {
          diag.at(line_no, "'" + token + "' is not one letter: separate the buttons' letters with spaces");
          continue;
        }
        read_letters(cps, btns, line_no, diag);
      }
      // Counts accepted letters only; a refused one lowers the number in this message.
      if (int(btns.size()) != game::four_pictures::kButtons)
        diag.at(line_no, "'letters:' lists " + std::to_string(btns.size()) + " letters; the scene has " +
             std::to_string(game::four_pictures::kButtons) + " buttons");
    } else {
      lines.unknown(kl);
    }
  }

  line_no = lines.line();
  if (!answer_line) diag.at(line_no, "the source has no 'answer:'");
  // With too many pictures the message points at the fifth one's line, otherwise at the line where
  // reading ended.
  if (int(pictures.size()) != kPictures)
    diag.at(pictures.size() > kPictures ? picture_lines[kPictures] : line_no,
            "the source has " + std::to_string(pictures.size()) + " pictures; the frame holds " +
                std::to_string(kPictures));
  if (!diag.clean()) return std::nullopt;

  game::web_item4 level;
  level.url_img = step;
  level.ans = ans;
  // Listed letters number exactly kButtons by now and keep the order they were written in.
  level.btns = letters_line ? btns : fill_buttons(ans, step);
  // Whatever the game itself would refuse (an answer letter no button shows, ...).
  const lumo::Result<void> playable = game::four_pictures::level_problem(level);
  if (!playable) {
    diag.at(letters_line ? letters_line : answer_line, "the game would refuse this level: " + playable.error);
    return std::nullopt;
  }
  CompiledStep out;
  out.json = nlohmann::json(level).dump();
  for (size_t k = 0; k < pictures.size(); ++k)
    out.pictures.emplace_back("type4/web" + std::to_string(step) + "/img" + std::to_string(k + 1), pictures[k]);
  return out;
}

}  // namespace levelc
