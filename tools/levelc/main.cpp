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
      const std::string v = value("--seeds");
      try {
        seeds = std::stoi(v);
      } catch (...) {
        seeds = 0;
      }
      if (seeds < 1 || seeds > 100000) {
        std::cerr << "levelc: --seeds needs a number of seeds from 1 to 100000\n";
        return 2;
      }
    } else if (a == "--size") {
      const std::string v = value("--size");
      try {
        fill_size = std::stoi(v);
      } catch (...) {
        fill_size = 0;
      }
      if (fill_size < 2 || fill_size > 14) {
        std::cerr << "levelc: --size needs a board side from 2 to 14\n";
        return 2;
      }
    } else if (a == "--step") {
      const std::string v = value("--step");
      try {
        step = std::stoi(v);
      } catch (...) {
        step = 0;
      }
      if (step < 1) {
        std::cerr << "levelc: --step needs a step number\n";
        return 2;
      }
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
