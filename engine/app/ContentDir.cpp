/*
 * Tests candidate folders in order and returns the first that holds a settings.toml. A folder
 * given by flag is the sole candidate; otherwise the path worked out from the program's own
 * location is tried before the built-in one.
 */
#include "engine/app/ContentDir.h"

#include <string>
#include <system_error>

#include "engine/app/Log.h"

#ifndef LUMO_CONTENT_FROM_PROGRAM
#define LUMO_CONTENT_FROM_PROGRAM "../share/lumo"
#endif

namespace lumo {

namespace fs = std::filesystem;

namespace {

bool holds_content(const fs::path& dir) {
  // With an error code, a path that is absent or cannot be examined counts as holding no content
  // instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(dir / "settings.toml", ec);
}

}  // namespace

fs::path installed_content_dir(const fs::path& program_dir) {
  // Works on the text alone: /opt/x/bin with the default ../share/lumo gives /opt/x/share/lumo,
  // whether or not that exists.
  return (program_dir / LUMO_CONTENT_FROM_PROGRAM).lexically_normal();
}

std::optional<fs::path> content_dir(const std::optional<fs::path>& flag, const fs::path& program_dir,
                                    const fs::path& built_dir) {
  if (flag) {
    // Asked for by name: never quietly swapped for another folder.
    if (holds_content(*flag)) return *flag;
    log_error("content: " + flag->string() + " holds no settings.toml; is it the game's content folder?");
    return std::nullopt;
  }
  std::string tried;
  // Joined to an empty path, the default would be looked up from the working directory.
  if (!program_dir.empty()) {
    const fs::path installed = installed_content_dir(program_dir);
    if (holds_content(installed)) return installed;
    tried = installed.string() + ", ";
  }
  if (holds_content(built_dir)) return built_dir;
  log_error("content: no content folder in " + tried + built_dir.string() + "; give one with --content-dir");
  return std::nullopt;
}

fs::path program_dir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return self.parent_path();
}

}  // namespace lumo
