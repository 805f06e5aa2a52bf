// Every puzzle type's level loader, as the launcher calls it: the same bytes
// go to each registered type as a step's JSON text. A loader refuses what it
// cannot play (a log line and false); it never crashes.
#include <cstddef>
#include <cstdint>

#include "FuzzWorld.h"
#include "engine/app/Log.h"
#include "game/PuzzleType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::World* world = &fuzz::World::get();
  lumo::Log::get().clear();
  world->step->json.assign(reinterpret_cast<const char*>(data), size);
  world->step->img_url = 0;  // a picture set that does not exist: no files read
  for (int type : {1, 2, 4, 6, 7, 8}) {
    world->step->type = type;
    if (const game::PuzzleType* t = game::find_type(type)) t->load_step(*world->step, world->engine);
  }
  return 0;
}
