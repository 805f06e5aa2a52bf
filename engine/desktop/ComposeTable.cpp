/*
 * Points Xlib at a folder in the game's data directory through the environment, unless another
 * choice already stands. The decision itself touches neither environment nor disk; the second
 * function gathers its inputs and carries it out.
 */
#include "engine/desktop/ComposeTable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/app/Log.h"

namespace lumo {

std::optional<std::filesystem::path> compose_table_folder(const char* named, bool in_home, uid_t user,
                                                           const std::filesystem::path& data_dir) {
  // `named` is tested for null alone, so a variable set to empty text still counts as named.
  if (named || in_home || user == 0) return std::nullopt;
  return data_dir / "cache" / "compose";
}

void keep_compose_table(const std::filesystem::path& data_dir) {
  const char* home = std::getenv("HOME");
  std::error_code ec;
  const bool in_home =
      home && *home && std::filesystem::is_directory(std::filesystem::path(home) / ".compose-cache", ec);
  const auto folder = compose_table_folder(std::getenv("XCOMPOSECACHE"), in_home, geteuid(), data_dir);
  if (!folder) return;
  std::filesystem::create_directories(folder->parent_path(), ec);
  // mkdir sets the private mode; EEXIST is normal once an earlier start made it.
  if (::mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST) {
    log_warning("window: no folder for the keyboard's compose table (" + folder->string() + ": " +
                std::strerror(errno) + "); it is read anew at each start");
    return;
  }
  setenv("XCOMPOSECACHE", folder->c_str(), 0);
}

}  // namespace lumo
