#pragma once
// The autoplay session: plays steps of the catalogue through the game
// itself, as a player would. Each step gets a fresh game with a store in
// memory whose frontier is that step (so the game saves as it goes), opens
// from the menu, taps the step's button on the map, waits out the start,
// hands the puzzle to its type's player, then checks the win: the win panel,
// the frontier one further, the way back to the map.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/steps/StepCatalogue.h"

namespace autoplay {

struct Options {
  std::filesystem::path content_dir = LUMO_CONTENT_DIR;
  std::vector<int> steps;  // in the order asked; empty with `all`
  bool all = false;
  bool journey = false;  // every step in one game, as one player would go through it
  uint64_t seed = 1;  // the stand's letters are shuffled: a fixed seed replays a failure
  bool log = false;   // echo the game's log to standard error
  bool trace = false; // write every tap to standard output
  bool help = false;
  std::string error;  // set when the command line cannot be used
};

// autoplay [--content-dir DIR] [--steps 1,2,6 | --all | --journey] [--seed N] [--log] [--trace];
// none of --steps, --all and --journey means --all.
Options parse_options(int argc, char** argv);
std::string usage();

struct StepResult {
  enum class Outcome { won, failed, skipped };
  int step = 0;
  int type = 0;
  Outcome outcome = Outcome::skipped;
  std::string detail;  // why it failed or was skipped
  int taps = 0;
};

// Plays one step of the catalogue whose record is `record`; taps are traced to `trace` when set.
StepResult play_step(const Options& options, int step, const game::StepCatalogue::Record& record,
                     std::ostream* trace = nullptr);
// "step 6 (crossword): won in 41 taps".
std::string describe(const StepResult& result);

// The whole game in one session from a fresh install, each step opened from
// the map at the frontier; won when the closing scene loads and the store
// holds the last step as its frontier and only the keys the wipe keeps.
StepResult play_journey(const Options& options, const std::vector<game::StepCatalogue::Record>& records,
                        std::ostream& out);

// Plays what the options ask, one line per step on `out`: 0 when every step
// played was won, 1 when one failed or the catalogue cannot be read, 2 for a
// bad command line.
int run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace autoplay
