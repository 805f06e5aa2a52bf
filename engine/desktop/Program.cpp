#include "engine/desktop/Program.h"

#include <SDL.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/app/App.h"
#include "engine/app/ContentDir.h"
#include "engine/app/DataDir.h"
#include "engine/app/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/desktop/ComposeTable.h"
#include "engine/desktop/FirstFrameCache.h"
#include "engine/desktop/Options.h"
#include "engine/desktop/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayouts.h"
#include "engine/services/FileNotifications.h"
#include "engine/store/Store.h"
#include "engine/script/ScriptRunner.h"

namespace lumo {

namespace {

EngineConfig config_from(const Options& o, const std::filesystem::path& content) {
  EngineConfig c;
  c.content_dir = content;
  c.data_dir = data_dir(o.data_dir ? std::optional<std::filesystem::path>(*o.data_dir) : std::nullopt);
  if (o.settings_file) {
    c.user_settings = *o.settings_file;
  } else if (std::error_code ec; std::filesystem::exists(*c.data_dir / "settings.toml", ec)) {
    c.user_settings = *c.data_dir / "settings.toml";
  }
  c.setting_flags = o.settings;
  c.preference_flags = o.preferences;
  c.seed = o.seed;
  c.audio = !o.headless;
  return c;
}

void remove_store(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // The lock file stays: another copy of the game may be holding it.
    if (name.rfind("lumo.db", 0) == 0 && name != "lumo.db.lock") std::filesystem::remove(e.path(), ec);
  }
}

// The engine and its renderer, made together (after a fresh start has taken
// the old store away): the renderer sets up the game's fonts, which nothing
// needs before the first frame is painted. `keep_first_as`: the key the first
// frame is to be kept under once it is on the screen, with what its renderer
// knew of it (see FirstFrameCache); none when it is the one kept already.
struct Game {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Renderer> renderer;
  FirstFrame first;
  std::optional<uint64_t> keep_first_as;
  Renderer::Painted first_painted;
};

Game make_game(const EngineConfig& config, const Options& o, const std::function<void(Engine&)>& register_scenes,
               bool fresh) {
  Game game;
  if (fresh && config.data_dir) remove_store(*config.data_dir);
  game.engine = std::make_unique<Engine>(config);
  if (o.width > 0) game.engine->set_screen_size({float(o.width), float(o.height)});
  register_scenes(*game.engine);
  game.renderer = std::make_unique<Renderer>();
  return game;
}

// The game's first frame (the one that builds the first scene), stepped and
// painted at the size the window's frame is expected to have, in the pixel
// format of a window surface on a 24-bit display: from the first frame the
// last start kept where there is one, where only what differs is painted.
void paint_first_frame(Game& game, const Options& o, const FirstFrameCache& cache) {
  Engine& engine = *game.engine;
  Renderer& renderer = *game.renderer;
  FirstFrame& first = game.first;
  const Vec2 size = Window::expected_frame(engine, o.width, o.height);
  const int w = int(size.x), h = int(size.y);
  const auto begun = std::chrono::steady_clock::now();
  engine.set_screen_size(size);
  first.stepped = std::chrono::steady_clock::now();
  engine.frame(std::chrono::duration<float>(first.stepped - begun).count());
  renderer.build(engine, w, h);
  const std::optional<uint64_t> key = FirstFrameCache::key_of(w, h);
  std::optional<FirstFrameCache::Kept> kept = key ? cache.load(*key, w, h) : std::nullopt;
  if (kept) {
    first.picture = std::move(kept->picture);
    renderer.continue_from(kept->painted);
  } else {
    first.picture = {cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h), cairo_surface_destroy};
    if (cairo_surface_status(first.picture.get()) != CAIRO_STATUS_SUCCESS) {
      first.picture.reset();  // the window paints it itself
      return;
    }
  }
  cairo_t* cr = cairo_create(first.picture.get());
  const size_t changed = renderer.draw_built(cr, w, h, !kept).size();
  cairo_destroy(cr);
  cairo_surface_flush(first.picture.get());
  if (kept) log_info("first frame: the last start's, with " + std::to_string(changed) + " bands painted again");
  if (kept && changed == 0) return;  // the very frame kept
  game.keep_first_as = key;
  game.first_painted = renderer.painted();
}

int no_scene(const std::string& name) {
  std::cerr << "lumo: no scene named '" << name << "'\n";
  return 2;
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
  // A settings flag that names a folder (or a FIFO) is a mistake to say out
  // loud, not a file to skip quietly or to block on.
  if (o.settings_file) {
    std::error_code ec;
    const auto status = std::filesystem::status(*o.settings_file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      std::cerr << "lumo: --settings needs a settings file; " << *o.settings_file << " is not a regular file\n";
      return 2;
    }
  }
  const auto content =
      content_dir(o.content_dir ? std::optional<std::filesystem::path>(*o.content_dir) : std::nullopt, program_dir());
  if (!content) return 2;
  log_info("content: " + content->string());
  EngineConfig config = config_from(o, *content);

  const std::string start = o.scene ? *o.scene : first_scene;

  if (o.headless || o.screenshot) {
    Game game = make_game(config, o, register_scenes, o.fresh);
    Engine& engine = *game.engine;
    Renderer& renderer = *game.renderer;
    if (!engine.has_scene(start)) return no_scene(start);
    engine.app().set_url_opener([](const std::string&) {});  // recorded only
    ScriptRunner runner(engine, std::cout, std::cerr);
    runner.screenshot = [&](const std::string& file) { return renderer.screenshot(engine, file); };
    int result = 0;
    // A script starts where every run starts; one that opens with its own
    // "scene" line simply moves on from there.
    engine.load_scene(start);
    if (o.script) {
      runner.frames(2);
      result = runner.run_file(*o.script);
    } else {
      runner.frames(o.frames > 0 ? o.frames : 10);
    }
    if (o.screenshot && !renderer.screenshot(engine, *o.screenshot)) result = result ? result : 1;
    return result;
  }

  // The window system takes a while to come up, and so does the game: its
  // store, its scenes, the fonts and the first frame's pictures. They share
  // nothing, so the game is made and its first frame painted on a thread of
  // its own while this thread, the window's, starts the video. Only then does
  // the engine come over here, where it stays: one thread at a time uses it.
  //
  // Starting the video first, while this is the only thread, makes SDL's
  // input method open faster when Xlib reads the Compose table (with a
  // second thread the C library locks every character of it: about 7 ms
  // here). It was measured, and left: the video then no longer overlaps the
  // game's making, and the first frame came about 18 ms later. Xlib is given
  // a folder to keep the table compiled in instead (for every player but
  // root), so that it reads it only at the first start; the environment is
  // written now, while no other thread can be reading it. So are the
  // libraries the first frame is painted by noted, for the key its picture
  // is kept under.
  FirstFrameCache::note_libraries();
  keep_compose_table(*config.data_dir);
  const FirstFrameCache kept_first(*config.data_dir / "cache" / "first-frame");
  TextLayouts::prepare_fonts();
  // Nothing before the first frame waits for the disk or the sound device:
  // the store's checks and the device's opening come after it.
  config.store_checks_later = true;
  config.audio_later = true;
  // What the window is made from comes over as soon as the engine has read
  // it, so that the window is made while the first frame is being painted.
  // None comes when the scene asked for does not exist.
  std::promise<std::optional<Window::Wish>> wish;
  std::future<std::optional<Window::Wish>> wished = wish.get_future();
  std::future<Game> made = std::async(std::launch::async, [&] {
    bool told = false;
    try {
      Game game = make_game(config, o, register_scenes, o.fresh);
      Engine& engine = *game.engine;
      const bool known = engine.has_scene(start);
      wish.set_value(known ? std::optional(Window::wish_of(engine, engine.app().display_name())) : std::nullopt);
      told = true;
      if (!known) return game;
      engine.load_scene(start);
      paint_first_frame(game, o, kept_first);
      return game;
    } catch (...) {
      if (!told) wish.set_exception(std::current_exception());
      throw;
    }
  });
  Window::start_video();
  Game game;  // before the window, which hands the engine the window's place when it goes
  std::optional<Window> window;
  if (const std::optional<Window::Wish> w = wished.get()) window.emplace(*w, o.width, o.height);
  game = made.get();
  if (!game.engine->has_scene(start)) {
    SDL_Quit();
    return no_scene(start);
  }
  if (!window->ok()) {
    std::cerr << "lumo: no window could be opened; try --headless\n";
    return 1;
  }
  window->attach(*game.engine, *game.renderer);
  // The first frame's picture is kept for the next start once it is on the
  // screen (where the window came out another size than expected, for the
  // next start that expects this one).
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> painted{nullptr, cairo_surface_destroy};
  const std::optional<uint64_t> keep_as = game.keep_first_as;
  const Renderer::Painted first_painted = std::move(game.first_painted);
  if (keep_as && game.first.picture) painted.reset(cairo_surface_reference(game.first.picture.get()));
  const auto after_first_frame = [&] {
    if (!game.engine->store().finish_checks()) {
      // The store the first frame was read from did not pass its checks:
      // the game starts again on it, with the checks at open, which move it
      // aside (or keep the game in memory) and tell the player, as they
      // always have. The old game goes first: it holds the store's lock.
      game.renderer.reset();
      game.engine.reset();
      config.store_checks_later = false;
      game = make_game(config, o, register_scenes, false);
      game.engine->load_scene(start);
      window->attach(*game.engine, *game.renderer);
      painted.reset();  // what it showed is gone
    }
    if (AudioDevice* audio = game.engine->audio()) audio->start_opening();
    if (painted) kept_first.keep(*keep_as, painted.get(), first_painted);
    painted.reset();
  };
  window->run(o.frames, std::move(game.first), after_first_frame);
  // What must outlive the program is written now: the window's place, and
  // whatever the scenes save as they close; the store is closed (its log
  // copied into it). The rest is memory, the X connection and the sound
  // device, which the kernel takes back at once as the process ends; tearing
  // them down one by one took longer than the player should wait for a
  // closed window. Builds that look for leaks tear everything down.
  window->detach();
#ifdef LUMO_FULL_TEARDOWN
  game.renderer.reset();
#endif
  game.engine.reset();
#ifndef LUMO_FULL_TEARDOWN
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(0);
#endif
  return 0;
}

}  // namespace lumo
