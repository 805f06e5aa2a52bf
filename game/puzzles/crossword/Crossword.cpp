#include "game/puzzles/crossword/Crossword.h"

#include <filesystem>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/puzzles/Helps.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/crossword/Game1Scene.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/shell/Manger_base.h"
#include "game/steps/Step.h"
#include "game/steps/StepLaunch.h"

using namespace lumo;

namespace game {

namespace crossword {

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

}  // namespace crossword

void register_crossword(Engine& engine) {
  engine.register_scene("Game1", &crossword::build_game1);
  register_type(crossword::kType, "Game1", &crossword::load_step);
  helps::register_help("Game1", [](Engine& e, helps::Road road) {
    Manger1* m = e.find_one<Manger1>();
    if (!m) return;
    // Only a coin payment other than a letter's price buys the clue; the video always reveals a letter.
    if (road == helps::Road::coins_other)
      m->showHint();
    else
      m->showChar();
  });
}

}  // namespace game
