#include "FourPicturesSource.h"

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SourceText.h"
#include "game/puzzles/four_pictures/Game4Scene.h"
#include "game/puzzles/Chars.h"

namespace levelc {

namespace {

constexpr int kPictures = 4;

// The letters of a word or a letter list, each checked against the alphabet.
bool read_letters(const std::vector<CodePoint>& cps, std::vector<int>& ids, const std::function<void(const std::string&)>& fail) {
  bool ok = true;
  for (const auto& cp : cps) {
    const int id = letter_id(cp.text);
    if (id < 0) {
      fail(not_a_letter(cp));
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
  std::mt19937 gen(uint32_t(step) * 2654435761u + 4u);
  auto below = [&](size_t n) { return size_t(gen() % n); };
  std::vector<int> decoys;
  for (int id = 0; id < game::Chars::count; ++id)
    if (std::find(answer.begin(), answer.end(), id) == answer.end()) decoys.push_back(id);
  std::vector<int> buttons = answer;
  while (int(buttons.size()) < game::four_pictures::kButtons) {
    const size_t k = below(decoys.size());
    buttons.push_back(decoys[k]);
    decoys.erase(decoys.begin() + std::ptrdiff_t(k));
  }
  for (size_t i = buttons.size() - 1; i > 0; --i) std::swap(buttons[i], buttons[below(i + 1)]);
  return buttons;
}

}  // namespace

std::optional<CompiledFourPictures> compile_four_pictures(const std::string& text, const std::string& file, int step,
                                                          std::vector<std::string>& errors) {
  const size_t errors_before = errors.size();
  int line_no = 0;
  auto fail_at = [&](int line, const std::string& message) {
    errors.push_back(file + ":" + std::to_string(line) + ": " + message);
  };
  auto fail = [&](const std::string& message) { fail_at(line_no, message); };

  bool saw_type = false;
  int answer_line = 0, letters_line = 0;
  std::string answer;
  std::vector<int> ans, btns;
  std::vector<PictureSpec> pictures;
  std::vector<int> picture_lines;

  std::istringstream in(text);
  for (std::string raw; std::getline(in, raw);) {
    ++line_no;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const auto colon = line.find(':');
    const std::string key = colon == std::string::npos ? "" : trim(line.substr(0, colon));
    if (key.empty()) {
      fail("expected 'key: value' (type, answer, picture, letters)");
      continue;
    }
    const std::string value = trim(line.substr(colon + 1));
    if (key == "type") {
      if (value != "four pictures")
        fail("this compiler reads four-pictures sources ('type: four pictures'), not '" + value + "'");
      saw_type = true;
    } else if (key == "answer") {
      if (answer_line) {
        fail("a second answer; the first one is at line " + std::to_string(answer_line));
        continue;
      }
      answer_line = line_no;
      answer = value;
      bool valid = true;
      const auto cps = code_points(value, valid);
      if (!valid) {
        fail("the answer is not valid UTF-8");
        continue;
      }
      if (value.empty()) {
        fail("the answer is empty");
        continue;
      }
      if (std::any_of(cps.begin(), cps.end(), [](const CodePoint& cp) { return cp.value == ' ' || cp.value == '\t'; })) {
        fail("an answer is one word, without spaces");
        continue;
      }
      if (!read_letters(cps, ans, fail)) continue;
      if (ans.size() < 2) fail("an answer needs at least two letters");
      if (int(ans.size()) > kFourPicturesMaxAnswer)
        fail("'" + value + "' has " + std::to_string(ans.size()) + " letters; at most " +
             std::to_string(kFourPicturesMaxAnswer) + " keep the squares large enough to tap");
    } else if (key == "picture") {
      PictureSpec p;
      std::string problem;
      if (!parse_picture(value, p, problem)) {
        fail(problem);
        continue;
      }
      for (size_t k = 0; k < pictures.size(); ++k)
        if (pictures[k].emoji == p.emoji)
          fail("the same picture as the one at line " + std::to_string(picture_lines[k]) +
               "; four different pictures make the riddle");
      p.width = p.height = game::four_pictures::kPictureSide;
      pictures.push_back(p);
      picture_lines.push_back(line_no);
    } else if (key == "letters") {
      if (letters_line) {
        fail("a second 'letters:'; the first one is at line " + std::to_string(letters_line));
        continue;
      }
      letters_line = line_no;
      for (const std::string& token : split_ws(value)) {
        bool valid = true;
        const auto cps = code_points(token, valid);
        if (!valid) {
          fail("the letters are not valid UTF-8");
          break;
        }
        if (cps.size() != 1) {
          fail("'" + token + "' is not one letter: separate the buttons' letters with spaces");
          continue;
        }
        read_letters(cps, btns, fail);
      }
      if (int(btns.size()) != game::four_pictures::kButtons)
        fail("'letters:' lists " + std::to_string(btns.size()) + " letters; the scene has " +
             std::to_string(game::four_pictures::kButtons) + " buttons");
    } else {
      fail("unknown key '" + key + "' (type, answer, picture, letters)");
    }
  }

  if (!saw_type) fail_at(1, "the source must say 'type: four pictures'");
  if (!answer_line) fail_at(line_no, "the source has no 'answer:'");
  if (int(pictures.size()) != kPictures)
    fail_at(pictures.size() > kPictures ? picture_lines[kPictures] : line_no,
            "the source has " + std::to_string(pictures.size()) + " pictures; the frame holds " +
                std::to_string(kPictures));
  if (errors.size() != errors_before) return std::nullopt;

  CompiledFourPictures out;
  out.level.url_img = step;
  out.level.ans = ans;
  out.level.btns = letters_line ? btns : fill_buttons(ans, step);
  // Whatever the game itself would refuse (an answer letter no button shows, ...).
  const std::string problem = game::four_pictures::level_problem(out.level);
  if (!problem.empty()) {
    fail_at(letters_line ? letters_line : answer_line, "the game would refuse this level: " + problem);
    return std::nullopt;
  }
  out.pictures = std::move(pictures);
  return out;
}

std::optional<CompiledStep> compile_four_pictures_step(const std::string& text, const std::string& file, int step,
                                                       std::vector<std::string>& errors) {
  auto compiled = compile_four_pictures(text, file, step, errors);
  if (!compiled) return std::nullopt;
  CompiledStep out;
  out.json = nlohmann::json(compiled->level).dump();
  for (size_t k = 0; k < compiled->pictures.size(); ++k)
    out.pictures.emplace_back("type4/web" + std::to_string(step) + "/img" + std::to_string(k + 1), compiled->pictures[k]);
  return out;
}

}  // namespace levelc
