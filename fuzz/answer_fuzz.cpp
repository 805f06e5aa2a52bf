// The gift-code service's answer, as the game reads it: any body gives an
// amount of coins to add or a reason to refuse, never a crash; and no amount
// granted takes a balance below zero or past the largest integer.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/Log.h"
#include "game/services/CoinsCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (lumo::Log::get().set_echo(false), true);
  (void)quiet;
  lumo::Log::get().clear();
  const auto answer = game::CoinsCode::read_answer(std::string(reinterpret_cast<const char*>(data), size));
  if (!answer) return 0;
  const auto& item = answer.value;
  std::string why;
  for (int balance : {0, 100, INT_MAX - 5, INT_MAX}) {
    const auto coins = game::CoinsCode::granted_coins(*item, balance, why);
    if (coins && (*coins < 0 || (long long)balance + *coins > INT_MAX)) __builtin_trap();
  }
  return 0;
}
