// The frame costs of the game's busiest screens, next to what copying one
// 414 x 896 frame costs on the same machine: a crossword in the middle of
// step 16, and the map with a hundred steps open, still and while dragged.
// bench/speed.py reads these as ratios; they are timings, not pass or fail.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cairo.h>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/Store.h"
#include "engine/widgets/Text.h"
#include "game/Game.h"

namespace {

constexpr int kW = 414, kH = 896;

// The game at one moment of a journey, and a frame to paint it into.
struct Moment {
  explicit Moment(const char* script) {
    lumo::Log::get().set_echo(false);
    engine.set_screen_size({kW, kH});
    game::register_game(engine);
    std::ostringstream out, err;
    lumo::ScriptRunner runner(engine, out, err);
    if (runner.run_text(script, "bench") != 0) {
      std::fprintf(stderr, "speed_bench: the journey failed: %s\n", err.str().c_str());
      std::abort();
    }
    for (int i = 0; i < 90; ++i) engine.frame(1.0f / 30);  // pop-ins and effects are over
  }
  ~Moment() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  lumo::Node* find(const std::string& path) {
    std::ostringstream out, err;
    lumo::ScriptRunner runner(engine, out, err);
    return runner.find(path);
  }
  lumo::Engine engine{lumo::EngineConfig{.seed = 1}};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* cr = cairo_create(surface);
};

constexpr const char* kCrossword =
    "set store step 16\nscene Map\nframes 2\ntap Map/Scroll/parent_btns/btn16\nwait 3\nframes 5\n"
    "tap Game1/board/panel_squares_base/column0/square0\nframes 5\n";
constexpr const char* kMap = "set store step 100\nscene Map\nframes 2\n";

// Reference: one frame's pixels copied to the window's format, as a blit does.
void BM_CopyFrame(benchmark::State& state) {
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  std::memset(from->pixels, 0x80, size_t(from->pitch) * kH);
  for (auto _ : state) {
    SDL_BlitSurface(from, nullptr, to, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMicrosecond);

// Every shape and label of the crossword painted from nothing, nothing kept.
void BM_CrosswordPaintAll(benchmark::State& state) {
  Moment m(kCrossword);
  lumo::Renderer renderer;
  renderer.draw(m.engine, m.cr, kW, kH);
  for (auto _ : state) {
    renderer.draw(m.engine, m.cr, kW, kH);
    cairo_surface_flush(m.surface);
  }
}
BENCHMARK(BM_CrosswordPaintAll)->Unit(benchmark::kMicrosecond);

// The whole still crossword painted again, as after the window was uncovered.
void BM_CrosswordRepaint(benchmark::State& state) {
  Moment m(kCrossword);
  lumo::Renderer renderer;
  renderer.draw(m.engine, m.cr, kW, kH);
  for (auto _ : state) {
    renderer.draw_changes(m.engine, m.cr, kW, kH, true);
    cairo_surface_flush(m.surface);
  }
}
BENCHMARK(BM_CrosswordRepaint)->Unit(benchmark::kMicrosecond);

// Frames of a journey's moment as the window draws them: `change` (if any)
// alters the tree before each frame.
template <class Change>
void frames(benchmark::State& state, const char* journey, const char* node, Change change) {
  Moment m(journey);
  lumo::Renderer renderer;
  lumo::Node* target = node ? m.find(node) : nullptr;
  renderer.draw_changes(m.engine, m.cr, kW, kH, true);
  int round = 0;
  for (auto _ : state) {
    change(target, ++round);
    m.engine.frame(1.0f / 30);
    benchmark::DoNotOptimize(renderer.draw_changes(m.engine, m.cr, kW, kH, false).size());
    cairo_surface_flush(m.surface);
  }
}

// A frame of the crossword in which the hint's text changed.
void BM_CrosswordHintFrame(benchmark::State& state) {
  std::string texts[2];
  frames(state, kCrossword, "Game1/panel_hint/txt_hint", [&](lumo::Node* n, int round) {
    lumo::Text* hint = n->get<lumo::Text>();
    if (texts[0].empty()) texts[0] = hint->text, texts[1] = hint->text + " .";
    hint->text = texts[round % 2];
  });
}
BENCHMARK(BM_CrosswordHintFrame)->Unit(benchmark::kMicrosecond);

// The crossword's hint changed after the screen was still for a second: the
// renderer let go of its kept opening items while nothing changed, and the
// frame of the change (timed with the one after it) makes them anew.
void BM_CrosswordHintAfterRest(benchmark::State& state) {
  Moment m(kCrossword);
  lumo::Renderer renderer;
  lumo::Text* hint = m.find("Game1/panel_hint/txt_hint")->get<lumo::Text>();
  const std::string texts[2] = {hint->text, hint->text + " ."};
  renderer.draw_changes(m.engine, m.cr, kW, kH, true);
  int round = 0;
  const auto frame = [&] {
    m.engine.frame(1.0f / 30);
    benchmark::DoNotOptimize(renderer.draw_changes(m.engine, m.cr, kW, kH, false).size());
  };
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 30; ++i) frame();
    hint->text = texts[++round % 2];
    state.ResumeTiming();
    frame();
    frame();
    cairo_surface_flush(m.surface);
  }
}
BENCHMARK(BM_CrosswordHintAfterRest)->Unit(benchmark::kMicrosecond);

// A frame of the still crossword: the engine's frame and the look for changes.
void BM_CrosswordStillFrame(benchmark::State& state) {
  frames(state, kCrossword, nullptr, [](lumo::Node*, int) {});
}
BENCHMARK(BM_CrosswordStillFrame)->Unit(benchmark::kMicrosecond);

// A frame of the still map with a hundred steps open.
void BM_MapStillFrame(benchmark::State& state) { frames(state, kMap, nullptr, [](lumo::Node*, int) {}); }
BENCHMARK(BM_MapStillFrame)->Unit(benchmark::kMicrosecond);

// A frame of the map while its step buttons move, as when the list is scrolled.
void BM_MapDragFrame(benchmark::State& state) {
  frames(state, kMap, "Map/Scroll/parent_btns", [](lumo::Node* buttons, int round) {
    lumo::Vec2 p = buttons->world_position();
    p.y += (round / 40) % 2 ? -3.0f : 3.0f;
    buttons->set_world_position(p);
  });
}
BENCHMARK(BM_MapDragFrame)->Unit(benchmark::kMicrosecond);

// The program's first frame of the menu: a new renderer (fonts looked up,
// texts shaped, shadows drawn) painting the menu whole.
void BM_MenuFirstFrame(benchmark::State& state) {
  Moment m("scene Main\n");
  for (auto _ : state) {
    lumo::Renderer renderer;
    renderer.draw_changes(m.engine, m.cr, kW, kH, true);
    cairo_surface_flush(m.surface);
  }
}
BENCHMARK(BM_MenuFirstFrame)->Unit(benchmark::kMillisecond);

// From the last frame of the map's start effect to the first frame that shows
// the crossword: the scene built, its board laid out, its texts shaped.
void BM_LaunchAfterEffect(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto m = std::make_unique<Moment>("set store step 16\nscene Map\nframes 2\n");
    lumo::Renderer renderer;
    renderer.draw_changes(m->engine, m->cr, kW, kH, true);
    {
      std::ostringstream out, err;
      lumo::ScriptRunner runner(m->engine, out, err);
      runner.run_text("tap Map/Scroll/parent_btns/btn16\n", "bench");
    }
    // Frame by frame as the window would draw them; the one that brings the
    // crossword and the one after it (a board built a frame late is part of
    // the first look) are what is timed.
    double timed = 0;
    for (int frames = 0, after = -1; frames < 200 && after < 1; ++frames) {
      const auto t0 = std::chrono::steady_clock::now();
      m->engine.frame(1.0f / 30);
      const auto t1 = std::chrono::steady_clock::now();
      renderer.draw_changes(m->engine, m->cr, kW, kH, false);
      const auto t2 = std::chrono::steady_clock::now();
      if (after >= 0 || m->engine.active_scene() == "Game1") {
        const double update = std::chrono::duration<double>(t1 - t0).count();
        const double draw = std::chrono::duration<double>(t2 - t1).count();
        timed += update + draw;
        ++after;
        state.counters[after == 0 ? "load_ms" : "next_ms"] = update * 1000;
        state.counters[after == 0 ? "load_draw_ms" : "next_draw_ms"] = draw * 1000;
      }
    }
    state.SetIterationTime(timed);
    m.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaunchAfterEffect)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// --- a store write, next to the same write through SQLite alone --------------

// A fresh folder on the disk the player's data would be on (not a memory
// file system: a sync is what is measured), gone again at the end.
struct ScratchFolder {
  ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "lumo-store-bench-XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    path = name;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// The game's own write: one key, as a coin earned is.
void BM_StoreWrite(benchmark::State& state) {
  lumo::Log::get().set_echo(false);
  ScratchFolder folder;
  lumo::Store store(folder.path / "lumo.db");
  int i = 0;
  for (auto _ : state) store.set_int("coins", ++i);
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// What the store did until it checkpointed when idle: the log copied into
// the store file after every write.
void BM_StoreWriteCheckpointedEach(benchmark::State& state) {
  lumo::Log::get().set_echo(false);
  ScratchFolder folder;
  lumo::Store store(folder.path / "lumo.db");
  int i = 0;
  for (auto _ : state) {
    store.set_int("coins", ++i);
    store.checkpoint();
  }
}
BENCHMARK(BM_StoreWriteCheckpointedEach)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The same durability with SQLite alone: a write-ahead log synced at each
// commit, the same table and statement.
void BM_RawSqliteWrite(benchmark::State& state) {
  ScratchFolder folder;
  sqlite3* db = nullptr;
  sqlite3_open((folder.path / "raw.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO kv (key, value) VALUES ('coins', ?1) ON CONFLICT (key) DO UPDATE SET value = excluded.value;", -1, &put, nullptr);
  int i = 0;
  for (auto _ : state) {
    sqlite3_bind_int(put, 1, ++i);
    sqlite3_step(put);
    sqlite3_reset(put);
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteWrite)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
