// How long the renderer takes for one full frame of the visual check scene at
// the design size, and what the desktop loop pays per frame to learn that a
// still screen needs no redraw.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "visual/VisualScene.h"
#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace {

struct Scene {
  Scene() {
    lumo::Log::get().set_echo(false);
    engine.set_screen_size({414, 896});
    register_visual_scene(engine);
    engine.load_scene("Visual");
    for (int i = 0; i < 2; ++i) engine.frame(1.0f / 30);
  }
  lumo::Engine engine{lumo::EngineConfig{.seed = 1}};
  lumo::Renderer renderer;
};

void BM_DrawFrame(benchmark::State& state) {
  Scene s;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 414, 896);
  cairo_t* cr = cairo_create(surface);
  s.renderer.draw(s.engine, cr, 414, 896);  // shapes the labels once, as the first frame does
  for (auto _ : state) {
    s.renderer.draw(s.engine, cr, 414, 896);
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

// The first frame of a screen: every label shaped afresh.
void BM_DrawFirstFrame(benchmark::State& state) {
  Scene s;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 414, 896);
  cairo_t* cr = cairo_create(surface);
  for (auto _ : state) {
    lumo::Renderer fresh;
    fresh.draw(s.engine, cr, 414, 896);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_DrawFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_Fingerprint(benchmark::State& state) {
  Scene s;
  for (auto _ : state) benchmark::DoNotOptimize(s.renderer.fingerprint(s.engine));
}
BENCHMARK(BM_Fingerprint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
