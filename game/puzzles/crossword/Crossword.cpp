#include "game/puzzles/crossword/Crossword.h"

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/PuzzleType.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/crossword/Game1Scene.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/steps/Step.h"

using namespace lumo;

namespace game::crossword {

namespace {

// Only a coin payment other than a letter's price buys the clue; the video always reveals a letter.
void help(Engine& engine, helps::Road road) {
  Manger1* m = engine.find_one<Manger1>();
  if (!m) return;
  if (road == helps::Road::coins_other)
    m->showHint();
  else
    m->showChar();
}

}  // namespace

PuzzleType puzzle_type() {
  return {.code = kType, .name = "crossword", .title = "الكلمات المتقاطعة", .scene = kScene,
          .build_scene = &build_game1, .load_step = &load_step, .help = &help, .tutorial = kType};
}

bool load_step(const Step& step, Engine& engine) {
  if (!puzzles::load_level(step, "crossword", &read_level, Manger1::w)) return false;
  const size_t n = Manger1::w.qus.size();
  Manger1::myTexture.assign(n, Texture{});
  for (size_t k = 1; k <= n; ++k) {
    const std::string path = "type1/web" + std::to_string(step.img_url) + "/img" + std::to_string(k);
    // Most questions have no picture: look before loading, so that an
    // intended absence is not reported as a missing resource.
    const std::filesystem::path file = engine.resources().file(path, ".png");
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec)) Manger1::myTexture[k - 1] = engine.resources().texture(path);
  }
  return true;
}

}  // namespace game::crossword
