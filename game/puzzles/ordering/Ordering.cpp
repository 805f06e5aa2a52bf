#include "game/puzzles/ordering/Ordering.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "game/puzzles/Helps.h"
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
  const int number = Manger_base::instance ? Manger_base::instance->now_step : 0;
  const auto refuse = [&](const std::string& why) {
    log_error("step " + std::to_string(number) + ": ordering level refused: " + why);
    return false;
  };
  Result<web_item8> level = read_level(step.json);
  if (!level) return refuse(level.error);
  if (level.value->mode == kPictureMode)
    for (int m = 1; m <= level.value->items; ++m) {
      const std::string path = picture_path(step.img_url, m);
      if (!has_picture(engine, path)) return refuse("the picture " + path + " is missing");
    }
  Manger8::web_Item = std::move(*level.value);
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
