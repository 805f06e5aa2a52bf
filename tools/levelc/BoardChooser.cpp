/*
 * Searches seeds by brute force: the source is stripped of its own seed, compiled once for each
 * seed tried, and each board is scored by how many dictionary words it traces besides its own. The
 * first line must declare the type and the word list must load before any compiling starts. Boards
 * that trace a word to avoid are dropped, the rest are sorted, and the winner goes to `out` as a
 * line that can stand in the source, with the other counts as '#' lines.
 */
#include "BoardChooser.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScatteredLettersSource.h"
#include "SourceText.h"
#include "tools/contentcheck/DictionaryStems.h"
#include "tools/contentcheck/ScatteredLettersOtherAnswers.h"

namespace fs = std::filesystem;

namespace levelc {

namespace {

// The source without its "seed:" line, so that each seed tried stands alone.
std::string without_seed(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  // Each kept line gets its newline back, even a last line that had none, so the "seed:" line
  // appended for a trial starts on a line of its own.
  for (std::string l; std::getline(in, l);)
    if (split_key(l).key != "seed") out += l + "\n";
  return out;
}

}  // namespace

int fewest_words_command(const fs::path& source, int seeds, const std::set<std::string>& avoid, std::ostream& out,
                         std::ostream& err) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    err << source.string() << ": cannot read it\n";
    return 1;
  }
  const std::string text = without_seed(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  if (split_key(text.substr(0, text.find('\n'))).value != "scattered letters") {
    err << source.string() << ": only a scattered letters source ('type: scattered letters') has boards to choose\n";
    return 1;
  }
  std::set<std::string> stems;
  std::string error;
  if (!contentcheck::read_dictionary_stems(stems, error)) {
    err << "levelc: " << error << "\n";
    return 1;
  }
  std::vector<std::pair<size_t, int>> tried;  // (words traced, seed)
  std::vector<std::string> refused;
  size_t first = 0;
  bool laid = false;
  for (int seed = 0; seed < seeds; ++seed) {
    std::vector<std::string> errors;
    Diagnostics diag(source.string(), errors);
    const auto compiled = compile_scattered_letters(text + "seed: " + std::to_string(seed) + "\n", 1, diag);
    if (!compiled) {
      // The filler found no board in this seed's layouts; a source no seed lays is reported as seed 0 was.
      if (seed == 0) refused = errors;
      continue;
    }
    laid = true;
    const auto others = contentcheck::scattered_letters_other_answers(compiled->json, stems);
    // Taken before the test against `avoid`, so the printed comparison holds even when seed 0's
    // own board is passed over.
    if (seed == 0) first = others.size();
    if (std::none_of(others.begin(), others.end(), [&](const contentcheck::OtherAnswer& o) { return avoid.count(o.word); }))
      tried.emplace_back(others.size(), seed);
  }
  if (!laid) {
    for (const auto& e : refused) err << e << "\n";
    return 1;
  }
  if (tried.empty()) {
    err << source.string() << ": every board of these seeds traces a word to avoid\n";
    return 1;
  }
  // Pairs sort by count, then by seed: (4, 7), (6, 0), (4, 2) become (4, 2), (4, 7), (6, 0), and
  // seed 2 wins.
  std::sort(tried.begin(), tried.end());
  out << "seed: " << tried.front().second << "\n# the board traces " << tried.front().first
      << " other dictionary words at its words' lengths (seed 0: "
      << (refused.empty() ? std::to_string(first) : std::string("no board")) << ")\n";
  // The runners-up, for a board whose fewest words hold one that fits the step.
  for (size_t k = 1; k < std::min<size_t>(tried.size(), 10); ++k)
    out << "# seed " << tried[k].second << ": " << tried[k].first << "\n";
  return 0;
}

}  // namespace levelc
