#include "game/puzzles/scattered_letters/ScatteredLetters.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/puzzles/Helps.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/scattered_letters/Game2Scene.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/steps/Step.h"
#include "game/steps/StepLaunch.h"

using namespace lumo;

namespace game {

namespace scattered_letters {

bool load_step(const Step& step, Engine& engine) {
  if (!puzzles::load_level(step, "scattered letters", &read_level, Manger2::web)) return false;
  Manger2::myTexture = engine.resources().texture("type2/img" + std::to_string(step.img_url));
  return true;
}

}  // namespace scattered_letters

void register_scattered_letters(Engine& engine) {
  engine.register_scene("Game2", &scattered_letters::build_game2);
  register_type(scattered_letters::kType, "Game2", &scattered_letters::load_step);
  // Coins and video both buy one letter.
  helps::register_help("Game2", [](Engine& e, helps::Road) {
    if (Manger2* m = e.find_one<Manger2>()) m->showChar();
  });
}

}  // namespace game
