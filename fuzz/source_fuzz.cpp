// The level compiler's sources: any bytes give a compiled level or messages
// naming file and line, never a crash. And what it compiles, the game
// loads: a level the compiler writes (one that needs no pictures, which the
// fuzzer does not draw) and the loader refuses is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "LevelSource.h"
#include "SourceText.h"
#include "engine/app/Log.h"
#include "game/PuzzleType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::World* world = &fuzz::World::get();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  if (!levelc::check_utf8_lines(text, "fuzz.txt", errors)) return 0;
  int line = 1;
  const levelc::SourceType* type = levelc::source_type_named(levelc::declared_type(text, line));
  if (!type) return 0;
  levelc::Diagnostics diag("fuzz.txt", errors);
  const auto compiled = type->compile(text, 1, diag);
  if (!compiled) {
    if (errors.empty()) __builtin_trap();  // refused without a word
    return 0;
  }
  lumo::Log::get().clear();
  world->step->type = type->type;
  world->step->img_url = 0;
  world->step->json = compiled->json;
  // The fuzzer draws no pictures, and a loader rightly refuses a level whose
  // pictures are missing; a level that needs none must load.
  if (const game::PuzzleType* t = game::find_type(type->type))
    if (!t->load_step(*world->step, world->engine) && compiled->pictures.empty()) __builtin_trap();
  return 0;
}
