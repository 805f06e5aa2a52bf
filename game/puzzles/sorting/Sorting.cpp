#include "game/puzzles/sorting/Sorting.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "game/puzzles/Helps.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/sorting/Game7Scene.h"
#include "game/puzzles/sorting/Manger7.h"
#include "game/shell/Manger_base.h"
#include "game/steps/Step.h"
#include "game/steps/StepLaunch.h"

using namespace lumo;

namespace game {

namespace sorting {

bool load_step(const Step& step, Engine& engine) {
  const int number = Manger_base::instance ? Manger_base::instance->now_step : 0;
  const auto refuse = [&](const std::string& why) {
    log_error("step " + std::to_string(number) + ": sorting level refused: " + why);
    return false;
  };
  Result<web_item7> level = read_level(step.json);
  if (!level) return refuse(level.error);
  if (level.value->mode == kPictureMode)
    for (size_t k = 0; k < level.value->parks.size(); ++k)
      for (int b = 1; b <= level.value->parks[k]; ++b) {
        const std::string path = picture_path(step.img_url, int(k + 1), b);
        if (!has_picture(engine, path)) return refuse("the picture " + path + " is missing");
      }
  Manger7::web_Item7 = std::move(*level.value);
  Manger7::img_url = step.img_url;
  return true;
}

}  // namespace sorting

void register_sorting(Engine& engine) {
  engine.register_scene("Game7", &sorting::build_game7);
  register_type(sorting::kType, "Game7", &sorting::load_step);
  helps::register_help("Game7", [](Engine& e, helps::Road) {
    if (Manger7* m = e.find_one<Manger7>()) m->help();
  });
}

}  // namespace game
