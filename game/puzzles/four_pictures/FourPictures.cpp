#include "game/puzzles/four_pictures/FourPictures.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/puzzles/Helps.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/four_pictures/Game4Scene.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/steps/Step.h"
#include "game/steps/StepLaunch.h"

using namespace lumo;

namespace game {

namespace four_pictures {

bool load_step(const Step& step, Engine& engine) {
  if (!puzzles::load_level(step, "four pictures", &read_level, Manger4::w)) return false;
  // An absent picture leaves an empty one in its place; the step still plays.
  for (size_t k = 1; k <= Manger4::myTexture.size(); ++k)
    Manger4::myTexture[k - 1] =
        engine.resources().texture("type4/web" + std::to_string(step.img_url) + "/img" + std::to_string(k));
  return true;
}

}  // namespace four_pictures

void register_four_pictures(Engine& engine) {
  engine.register_scene("Game4", &four_pictures::build_game4);
  register_type(four_pictures::kType, "Game4", &four_pictures::load_step);
  // The coin road and the video road reveal the same letter.
  helps::register_help("Game4", [](Engine& e, helps::Road) {
    if (Manger4* m = e.find_one<Manger4>()) m->showChar();
  });
}

}  // namespace game
