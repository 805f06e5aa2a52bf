// The step catalogue as the map reads it: any bytes give a list of steps (or
// none) and log lines, never a crash, a hang or a deep recursion.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/app/Log.h"
#include "game/steps/StepCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (lumo::Log::get().set_echo(false), true);
  (void)quiet;
  lumo::Log::get().clear();
  const auto records = game::StepCatalogue::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& r : records)
    if (r.type != 0 && !game::StepCatalogue::known_type(r.type)) __builtin_trap();
  return 0;
}
