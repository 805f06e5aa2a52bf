/*
 * Escapes text one byte at a time, so a multi-byte UTF-8 character becomes several escapes.
 */
#include "engine/text/PercentEncoding.h"

namespace lumo {

std::string percent_encode(std::string_view text, std::string_view keep) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // A zero byte is escaped even when keep contains it.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       (c != 0 && keep.find(char(c)) != std::string_view::npos);
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace lumo
