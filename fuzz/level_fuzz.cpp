// Every puzzle type's level loader, as the launcher calls it: the same bytes
// go to each registered type as a step's JSON text. A loader refuses what it
// cannot play (a log line and false); it never crashes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/steps/Step.h"
#include "game/steps/StepCatalogue.h"
#include "game/steps/StepLaunch.h"

namespace {

struct World {
  lumo::Engine engine;
  game::Step* step = nullptr;
  World() {
    lumo::Log::get().set_echo(false);
    game::register_game(engine);
    step = &engine.create_root("fuzz").add<game::Step>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // one engine for the whole run
  lumo::Log::get().clear();
  world->step->json.assign(reinterpret_cast<const char*>(data), size);
  world->step->img_url = 0;  // a picture set that does not exist: no files read
  for (int type : {1, 2, 4, 6, 7, 8}) {
    world->step->type = type;
    if (const game::StepType* t = game::find_type(type)) t->load_level(*world->step, world->engine);
  }
  return 0;
}
