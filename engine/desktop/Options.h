#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumo {

// What the command line asked for.
struct Options {
  bool headless = false;
  bool fresh = false;        // start with an empty store (tests)
  bool help = false;
  bool version = false;
  bool reminders = false;    // list the pending reminders and stop
  std::optional<std::string> script;
  std::optional<std::string> screenshot;
  std::optional<std::string> data_dir;
  std::optional<std::string> content_dir;
  std::optional<std::string> settings_file;
  std::optional<std::string> scene;
  std::vector<std::pair<std::string, std::string>> settings;  // --set key=value, --platform
  std::vector<std::pair<std::string, std::string>> preferences;  // --prefer name=value
  unsigned long long seed = 0;
  int width = 0, height = 0;  // --size WxH
  int frames = 0;             // --frames N: stop after N frames (checks, benchmarks)
  std::string error;          // set when the flags cannot be used
};

Options parse_options(int argc, char** argv);
const char* options_help();

}  // namespace lumo
