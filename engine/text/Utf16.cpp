/*
 * Measures and cuts UTF-8 text in UTF-16 units; both functions step through it with
 * utf8_char_bytes, so they agree on character boundaries, even around malformed bytes.
 */
#include "engine/text/Utf16.h"

namespace lumo {

size_t utf8_char_bytes(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

namespace {

size_t units_of(size_t bytes) { return bytes == 4 ? 2 : 1; }

}  // namespace

size_t utf16_length(std::string_view s) {
  size_t units = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8_char_bytes(s, i);
    units += units_of(n);
    i += n;
  }
  return units;
}

std::string utf16_prefix(std::string_view s, size_t units) {
  size_t used = 0, i = 0;
  while (i < s.size()) {
    const size_t n = utf8_char_bytes(s, i);
    // With units 2, "a" followed by a four-byte emoji stops here, since 1 + 2 > 2, and only "a" is
    // returned.
    if (used + units_of(n) > units) break;
    used += units_of(n);
    i += n;
  }
  return std::string(s.substr(0, i));
}

}  // namespace lumo
