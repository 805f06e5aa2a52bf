#include "game/puzzles/sorting/Sorting.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "game/PuzzleType.h"
#include "game/puzzles/LevelLoad.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/sorting/Game7Scene.h"
#include "game/puzzles/sorting/Manger7.h"
#include "game/shell/Manger_base.h"
#include "game/steps/Step.h"

using namespace lumo;

namespace game::sorting {

namespace {

void help(Engine& engine, helps::Road) {
  if (Manger7* m = engine.find_one<Manger7>()) m->help();
}

}  // namespace

PuzzleType puzzle_type() {
  return {.code = kType, .name = "sorting", .title = "لعبة الفرز", .scene = kScene,
          .build_scene = &build_game7, .load_step = &load_step, .help = &help, .tutorial = kType, .won_card_y = -350};
}

bool load_step(const Step& step, Engine& engine) {
  web_item7 level;
  if (!puzzles::load_level(step, "sorting", &read_level, level)) return false;
  if (level.mode == kPictureMode)
    for (size_t k = 0; k < level.parks.size(); ++k)
      for (int b = 1; b <= level.parks[k]; ++b) {
        const std::string path = picture_path(step.img_url, int(k + 1), b);
        if (has_picture(engine, path)) continue;
        log_error("step " + std::to_string(Manger_base::instance ? Manger_base::instance->now_step : 0) +
                  ": sorting level refused: the picture " + path + " is missing");
        return false;
      }
  Manger7::web_Item7 = std::move(level);
  Manger7::img_url = step.img_url;
  return true;
}

}  // namespace game::sorting
