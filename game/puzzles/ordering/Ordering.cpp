#include "game/puzzles/ordering/Ordering.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "game/puzzles/Helps.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/ordering/Game8Scene.h"
#include "game/puzzles/ordering/Manger8.h"
#include "game/shell/Manger_base.h"
#include "game/steps/Step.h"
#include "game/steps/StepLaunch.h"

using namespace lumo;

namespace game {

namespace ordering {

bool load_step(const Step& step, Engine& engine) {
  web_item8 level;
  if (!puzzles::load_level(step, "ordering", &read_level, level)) return false;
  if (level.mode == kPictureMode)
    for (int m = 1; m <= level.items; ++m) {
      const std::string path = picture_path(step.img_url, m);
      if (has_picture(engine, path)) continue;
      log_error("step " + std::to_string(Manger_base::instance ? Manger_base::instance->now_step : 0) +
                ": ordering level refused: the picture " + path + " is missing");
      return false;
    }
  Manger8::web_Item = std::move(level);
  Manger8::img_url = step.img_url;
  return true;
}

}  // namespace ordering

void register_ordering(Engine& engine) {
  engine.register_scene("Game8", &ordering::build_game8);
  register_type(ordering::kType, "Game8", &ordering::load_step);
  helps::register_help("Game8", [](Engine& e, helps::Road) {
    if (Manger8* m = e.find_one<Manger8>()) m->help();
  });
}

}  // namespace game
