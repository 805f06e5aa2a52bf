#include "engine/services/ServiceFile.h"

#include "engine/app/Log.h"
#include "engine/app/SafeFile.h"

namespace lumo {

namespace {
// A few reminders or open purchases take a few hundred bytes; a file far
// larger is not one the game wrote, and reading it would only cost the start.
constexpr size_t kServiceFileLimit = 256 * 1024;
}  // namespace

std::optional<std::string> read_service_file(const std::filesystem::path& file) {
  std::string why;
  std::optional<std::string> text = read_small_file(file, kServiceFileLimit, why);
  if (!text && !why.empty()) log_error("cannot read " + file.string() + " (" + why + "); starting without it");
  return text;
}

bool write_service_file(const std::filesystem::path& file, const std::string& text) {
  std::string why;
  if (replace_file(file, text, why)) return true;
  log_error("cannot write " + file.string() + ": " + why);
  return false;
}

}  // namespace lumo
