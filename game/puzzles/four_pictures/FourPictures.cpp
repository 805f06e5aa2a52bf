#include "game/puzzles/four_pictures/FourPictures.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/PuzzleType.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/four_pictures/Game4Scene.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/steps/Step.h"

using namespace lumo;

namespace game::four_pictures {

namespace {

// The coin road and the video road reveal the same letter.
void help(Engine& engine, helps::Road) {
  if (Manger4* m = engine.find_one<Manger4>()) m->showChar();
}

}  // namespace

PuzzleType puzzle_type() {
  return {.code = kType, .name = "four pictures", .title = "أربع صور", .scene = kScene,
          .build_scene = &build_game4, .load_step = &load_step, .help = &help, .tutorial = kType};
}

bool load_step(const Step& step, Engine& engine) {
  if (!puzzles::load_level(step, "four pictures", &read_level, Manger4::w)) return false;
  // An absent picture leaves an empty one in its place; the step still plays.
  for (size_t k = 1; k <= Manger4::myTexture.size(); ++k)
    Manger4::myTexture[k - 1] =
        engine.resources().texture("type4/web" + std::to_string(step.img_url) + "/img" + std::to_string(k));
  return true;
}

}  // namespace game::four_pictures
