// How long the renderer takes for one full frame of the visual check scene at
// the design size, and what the desktop loop pays per frame to learn that a
// still screen needs no redraw.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/BalancedWidth.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayouts.h"
#include "engine/widgets/Text.h"
#include "visual/VisualScene.h"

namespace {

constexpr int kWidth = 414, kHeight = 896;

struct Scene {
  Scene() {
    lumo::Log::get().set_echo(false);
    engine.set_screen_size({kWidth, kHeight});
    register_visual_scene(engine);
    engine.load_scene("Visual");
    for (int i = 0; i < 2; ++i) engine.frame(1.0f / 30);
  }
  ~Scene() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  lumo::Engine engine{lumo::EngineConfig{.seed = 1}};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
};

// A frame of a screen already shown: labels shaped and shadows drawn before.
void BM_DrawFrame(benchmark::State& state) {
  Scene s;
  lumo::Renderer renderer;
  renderer.draw(s.engine, s.cr, kWidth, kHeight);
  for (auto _ : state) {
    renderer.draw(s.engine, s.cr, kWidth, kHeight);
    cairo_surface_flush(s.surface);
  }
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

// A frame in which every label shows a text not seen before, so each is shaped again.
void BM_DrawFrameAllTextsNew(benchmark::State& state) {
  Scene s;
  lumo::Renderer renderer;
  std::vector<lumo::Text*> labels;
  std::vector<std::string> originals;
  s.engine.for_each_live_node([&](lumo::Node& n) {
    if (auto* t = n.get<lumo::Text>()) {
      labels.push_back(t);
      originals.push_back(t->text);
    }
    return true;
  });
  renderer.draw(s.engine, s.cr, kWidth, kHeight);
  int round = 0;
  for (auto _ : state) {
    const std::string mark = " " + std::to_string(++round);
    for (size_t i = 0; i < labels.size(); ++i) labels[i]->text = originals[i] + mark;
    renderer.draw(s.engine, s.cr, kWidth, kHeight);
    cairo_surface_flush(s.surface);
  }
  state.counters["labels"] = double(labels.size());
}
BENCHMARK(BM_DrawFrameAllTextsNew)->Unit(benchmark::kMicrosecond);

// A renderer made and its first frame drawn: the program's start, fonts looked up.
void BM_RendererStart(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    lumo::Renderer renderer;
    renderer.draw(s.engine, s.cr, kWidth, kHeight);
  }
}
BENCHMARK(BM_RendererStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tutorial tip balanced as a label is first laid out: its width from one
// layout without a width and one confirming it (range 0), or by the halving
// search it stands in for, a layout per try (range 1). The tip's full-width
// layout is made anew each time, as a label's first frame makes it.
void BM_BalanceTip(benchmark::State& state) {
  lumo::TextLayouts layouts;
  lumo::TextStyle style;
  style.text = "اقرأ السؤال ثم المس مقاطع جوابه بالترتيب لتكتمل الكلمة. المس مقطعاً مختاراً مرة أخرى لتعيده.";
  style.font = lumo::FontRole::body;
  style.size = 16;
  style.right_to_left = true;
  style.balance = false;
  style.wrap_width = 356;
  PangoLayout* full = layouts.get(style);
  int made = 0;
  for (auto _ : state) {
    PangoLayout* layout = pango_layout_copy(full);
    pango_layout_get_line_count(layout);
    const auto found = state.range(0) == 0 ? lumo::BalancedWidth::apply(layout) : lumo::BalancedWidth::by_halving(layout);
    made += found.layouts;
    g_object_unref(layout);
  }
  state.counters["layouts"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BalanceTip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the desktop loop pays every frame to find out whether to present.
void BM_Fingerprint(benchmark::State& state) {
  Scene s;
  lumo::Renderer renderer;
  for (auto _ : state) benchmark::DoNotOptimize(renderer.fingerprint(s.engine));
}
BENCHMARK(BM_Fingerprint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
