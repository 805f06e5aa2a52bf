#pragma once
// Runs the game's own program headless on a script from a fresh install,
// in a data folder of its own, as a player's first start would be.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lumo::test {

struct LumoRun {
  bool exited_ok = false;  // exit status 0: every line of the script held
  std::string output;      // what it wrote to standard output and error
  bool kept_store = false; // the store was made in the data folder
};

// `script` is relative to the tests folder ("game/crossword/play_step1.lumo").
inline LumoRun run_lumo_script(const std::string& script, int seed) {
  namespace fs = std::filesystem;
  LumoRun r;
  const fs::path lumo = fs::path(LUMO_BINARY_DIR) / "app" / "lumo";
  if (!fs::exists(lumo)) {
    r.output = lumo.string() + " is missing: build the lumo target";
    return r;
  }
  std::string pattern = (fs::temp_directory_path() / "lumo_script_XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    r.output = "cannot make a data folder";
    return r;
  }
  const fs::path data = pattern;
  const fs::path log = data / "output.txt";
  const std::string command = "ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy '" + lumo.string() + "' --headless --fresh --seed " +
                              std::to_string(seed) + " --data-dir '" + data.string() + "' --script '" +
                              (fs::path(LUMO_TEST_DIR) / script).string() + "' > '" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  r.exited_ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  r.kept_store = fs::exists(data / "lumo.db");
  std::error_code ec;
  fs::remove_all(data, ec);
  return r;
}

}  // namespace lumo::test
