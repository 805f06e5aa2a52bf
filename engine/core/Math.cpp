/*
 * Turns a hex colour string into float channels, giving white for null or malformed text.
 */
#include "engine/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace lumo {

Color Color::hex(const char* text) {
  if (!text) return white();
  if (*text == '#') ++text;
  const size_t n = std::strlen(text);
  if (n != 6 && n != 8) return white();
  char* end = nullptr;
  unsigned long v = std::strtoul(text, &end, 16);
  if (end != text + n) return white();
  // Six digits get full alpha: 3fa34d becomes 3fa34dff, so red is 63/255.
  if (n == 6) v = (v << 8) | 0xff;
  return {float((v >> 24) & 0xff) / 255.f, float((v >> 16) & 0xff) / 255.f,
          float((v >> 8) & 0xff) / 255.f, float(v & 0xff) / 255.f};
}

}  // namespace lumo
