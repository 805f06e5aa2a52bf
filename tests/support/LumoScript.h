#pragma once
// Runs a .lumo script through the game's own program, headless, from a fresh
// install in a data folder of its own, and says how it went.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lumo::test {

struct ScriptRun {
  bool passed = false;
  bool kept_store = false;  // the run kept its store in its data folder
  std::string output;
};

inline ScriptRun run_lumo_script(const std::filesystem::path& script, int seed) {
  namespace fs = std::filesystem;
  ScriptRun r;
  const fs::path lumo = fs::path(LUMO_BINARY_DIR) / "app" / "lumo";
  if (!fs::exists(lumo)) {
    r.output = lumo.string() + " is missing: build the lumo target";
    return r;
  }
  std::string pattern = (fs::temp_directory_path() / "lumo_script_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return r;
  const fs::path data = pattern;
  const fs::path log = data / "output.txt";
  const std::string command = "ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy '" + lumo.string() + "' --headless --fresh --seed " +
                              std::to_string(seed) + " --data-dir '" + data.string() + "' --script '" + script.string() +
                              "' > '" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  r.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  r.kept_store = fs::exists(data / "lumo.db");
  std::error_code ec;
  fs::remove_all(data, ec);
  return r;
}

}  // namespace lumo::test
