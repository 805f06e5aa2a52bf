#include "engine/desktop/Options.h"

#include <cstdlib>

namespace lumo {

const char* options_help() {
  return "usage: lumo [options]\n"
         "  --headless             no window; with --script runs a script on a fixed 1/30 s clock\n"
         "  --script FILE          run a script (see README) and exit with its result\n"
         "  --screenshot FILE.png  write what is shown at the end (after the script, if any)\n"
         "  --data-dir DIR         where the player's data lives (default $XDG_DATA_HOME/lumo)\n"
         "  --fresh                start with an empty store\n"
         "  --content-dir DIR      the game's content folder (default: the one installed with\n"
         "                         the program, ../share/lumo from its folder, else the source tree's)\n"
         "  --settings FILE        a settings file over content/settings.toml\n"
         "  --set KEY=VALUE        one setting, e.g. --set app.platform=ios\n"
         "  --platform NAME        android (default), ios or osx\n"
         "  --scene NAME           start in this scene\n"
         "  --size WxH             screen size in pixels (default 414x896)\n"
         "  --frames N             stop after N frames\n"
         "  --seed N               fixed seed for the random source\n"
         "  --reminders            list the pending reminders (with --data-dir) and stop\n"
         "  --version              print the version and exit\n"
         "  --help, -h             print this help and exit\n";
}

Options parse_options(int argc, char** argv) {
  Options o;
  auto value = [&](int& i, const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= argc) {
      o.error = flag + " needs a value";
      return std::nullopt;
    }
    return std::string(argv[++i]);
  };
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    const std::string a = argv[i];
    if (a == "--headless") o.headless = true;
    else if (a == "--fresh") o.fresh = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--reminders") o.reminders = true;
    else if (a == "--script") o.script = value(i, a);
    else if (a == "--screenshot") o.screenshot = value(i, a);
    else if (a == "--data-dir") o.data_dir = value(i, a);
    else if (a == "--content-dir") o.content_dir = value(i, a);
    else if (a == "--settings") o.settings_file = value(i, a);
    else if (a == "--scene") o.scene = value(i, a);
    else if (a == "--platform") {
      if (auto v = value(i, a)) o.settings.emplace_back("app.platform", *v);
    } else if (a == "--set") {
      if (auto v = value(i, a)) {
        const auto eq = v->find('=');
        if (eq == std::string::npos || eq == 0)
          o.error = "--set needs KEY=VALUE, got '" + *v + "'";
        else
          o.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
      }
    } else if (a == "--size") {
      if (auto v = value(i, a)) {
        const auto x = v->find('x');
        o.width = x == std::string::npos ? 0 : std::atoi(v->substr(0, x).c_str());
        o.height = x == std::string::npos ? 0 : std::atoi(v->substr(x + 1).c_str());
        if (o.width < 100 || o.height < 100 || o.width > 8000 || o.height > 8000)
          o.error = "--size needs WxH in pixels, e.g. 414x896";
      }
    } else if (a == "--frames") {
      if (auto v = value(i, a)) o.frames = std::atoi(v->c_str());
    } else if (a == "--seed") {
      if (auto v = value(i, a)) o.seed = std::strtoull(v->c_str(), nullptr, 10);
    } else {
      o.error = "unknown option '" + a + "'";
    }
  }
  return o;
}

}  // namespace lumo
