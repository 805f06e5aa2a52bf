// levelc: compiles the level sources of content/levels/ into the step
// catalogue and draws the pictures they name.
//
//   levelc                          the whole content folder, in place
//   levelc --content DIR --out DIR  read DIR/levels, write elsewhere (the tests)
//   levelc --level FILE [--step N] [--out DIR]
//                                   one source, of any type: its level record on
//                                   standard output, its pictures under DIR
//   levelc --fill-crossword WORDS [--size N]
//                                   a dense crossword board proposed from a word
//                                   list (one answer a line), N squares a side at
//                                   most (default 8), as a source's grid block
//   levelc --fewest-words FILE [--seeds N] [--avoid WORDS]
//                                   the seed (of 0 to N - 1, default 200) whose
//                                   board for a scattered letters source traces
//                                   the fewest other dictionary words, and none
//                                   of WORDS (separated by spaces)
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "BoardChooser.h"
#include "Catalogue.h"
#include "CrosswordFiller.h"
#include "game/puzzles/crossword/BoardFit.h"

namespace fs = std::filesystem;

namespace {

// A whole number from lo to hi, or the usage error and exit 2.
int number(const char* text, int lo, int hi, const char* usage) {
  int v = lo - 1;
  try {
    size_t used = 0;
    v = std::stoi(text, &used);
    if (text[used] != '\0') v = lo - 1;
  } catch (...) {
  }
  if (v < lo || v > hi) {
    std::cerr << "levelc: " << usage << "\n";
    std::exit(2);
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = LUMO_CONTENT_DIR;
  fs::path out;
  fs::path level;
  fs::path fill_list;
  fs::path fewest;
  int seeds = 200;
  std::set<std::string> avoid;
  int step = 1;
  int fill_size = game::BoardFit::widest_touchable();  // squares a finger can tap
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "levelc: " << flag << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--content")
      content = value("--content");
    else if (a == "--out")
      out = value("--out");
    else if (a == "--level")
      level = value("--level");
    else if (a == "--fill-crossword")
      fill_list = value("--fill-crossword");
    else if (a == "--fewest-words")
      fewest = value("--fewest-words");
    else if (a == "--avoid") {
      std::istringstream words(value("--avoid"));
      for (std::string w; words >> w;) avoid.insert(w);
    } else if (a == "--seeds") {
      seeds = number(value("--seeds"), 1, 100000, "--seeds needs a number of seeds from 1 to 100000");
    } else if (a == "--size") {
      fill_size = number(value("--size"), 2, 14, "--size needs a board side from 2 to 14");
    } else if (a == "--step") {
      step = number(value("--step"), 1, 1 << 30, "--step needs a step number");
    } else if (a == "--help" || a == "-h") {
      std::cout << "usage: levelc [--content DIR] [--out DIR]\n"
                   "       levelc --level FILE [--step N] [--out DIR]\n"
                   "       levelc --fill-crossword WORDS [--size N]\n"
                   "       levelc --fewest-words FILE [--seeds N] [--avoid WORDS]\n";
      return 0;
    } else {
      std::cerr << "levelc: unknown argument '" << a << "'\n";
      return 2;
    }
  }
  if (!fewest.empty()) return levelc::fewest_words_command(fewest, seeds, avoid, std::cout, std::cerr);
  if (!fill_list.empty()) return levelc::fill_crossword_command(fill_list.string(), fill_size, std::cout, std::cerr);
  if (!level.empty()) return levelc::compile_one(level, step, out, std::cout, std::cerr);
  return levelc::build_content(content, out.empty() ? content : out, std::cout, std::cerr);
}
