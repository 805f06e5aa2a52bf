#include "engine/desktop/Program.h"

#include <filesystem>
#include <iostream>

#include "engine/app/App.h"
#include "engine/app/ContentDir.h"
#include "engine/app/DataDir.h"
#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/desktop/Options.h"
#include "engine/desktop/Window.h"
#include "engine/render/Renderer.h"
#include "engine/services/FileNotifications.h"
#include "engine/script/ScriptRunner.h"

namespace lumo {

namespace {

EngineConfig config_from(const Options& o, const std::filesystem::path& content) {
  EngineConfig c;
  c.content_dir = content;
  c.data_dir = data_dir(o.data_dir ? std::optional<std::filesystem::path>(*o.data_dir) : std::nullopt);
  if (o.settings_file) {
    c.user_settings = *o.settings_file;
  } else if (std::filesystem::exists(*c.data_dir / "settings.toml")) {
    c.user_settings = *c.data_dir / "settings.toml";
  }
  c.setting_flags = o.settings;
  c.seed = o.seed;
  c.audio = !o.headless;
  return c;
}

void remove_store(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("lumo.db", 0) == 0) std::filesystem::remove(e.path(), ec);
  }
}

}  // namespace

int run_program(int argc, char** argv, const std::function<void(Engine&)>& register_scenes,
                const std::string& first_scene) {
  const Options o = parse_options(argc, argv);
  if (o.help) {
    std::cout << options_help();
    return 0;
  }
  if (o.version) {
    std::cout << "lumo " << LUMO_VERSION << "\n";
    return 0;
  }
  if (!o.error.empty()) {
    std::cerr << "lumo: " << o.error << "\n" << options_help();
    return 2;
  }
  if (o.reminders) {
    const auto dir = data_dir(o.data_dir ? std::optional<std::filesystem::path>(*o.data_dir) : std::nullopt);
    FileNotifications(dir / FileNotifications::file_name).list(std::cout);
    return 0;
  }
  const auto content =
      content_dir(o.content_dir ? std::optional<std::filesystem::path>(*o.content_dir) : std::nullopt, program_dir());
  if (!content) return 2;
  log_info("content: " + content->string());
  EngineConfig config = config_from(o, *content);
  if (o.fresh && config.data_dir) remove_store(*config.data_dir);
  Engine engine(config);
  if (o.width > 0) engine.set_screen_size({float(o.width), float(o.height)});
  register_scenes(engine);
  App& app = engine.app();
  Renderer renderer;

  const std::string start = o.scene ? *o.scene : first_scene;
  if (!engine.has_scene(start)) {
    std::cerr << "lumo: no scene named '" << start << "'\n";
    return 2;
  }

  if (o.headless || o.screenshot) {
    app.set_url_opener([](const std::string&) {});  // recorded only
    ScriptRunner runner(engine, std::cout, std::cerr);
    runner.screenshot = [&](const std::string& file) { return renderer.screenshot(engine, file); };
    int result = 0;
    if (o.script) {
      result = runner.run_file(*o.script);
    } else {
      engine.load_scene(start);
      runner.frames(o.frames > 0 ? o.frames : 10);
    }
    if (o.screenshot && !renderer.screenshot(engine, *o.screenshot)) result = result ? result : 1;
    return result;
  }

  engine.load_scene(start);
  Window window(engine, renderer, app.display_name(), o.width, o.height);
  if (!window.ok()) {
    std::cerr << "lumo: no window could be opened; try --headless\n";
    return 1;
  }
  window.run(o.frames);
  return 0;
}

}  // namespace lumo
