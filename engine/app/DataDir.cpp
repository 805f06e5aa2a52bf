/*
 * Chooses the folder for the player's data and tries to create it if absent. The caller's override
 * comes first, then XDG_DATA_HOME, the home folder and last a relative folder. A failed creation
 * is logged but the path is still returned, so a result does not prove that the folder exists.
 */
#include "engine/app/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/app/Log.h"

namespace lumo {

namespace {

std::filesystem::path home() {
  // An empty HOME counts as unset and falls through to the user database.
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace

std::filesystem::path data_dir(const std::optional<std::filesystem::path>& override_dir) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (override_dir && !override_dir->empty()) {
    dir = *override_dir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    // The XDG rules say a relative value is to be ignored.
    dir = fs::path(xdg) / "lumo";
  } else {
    const fs::path h = home();
    dir = h.empty() ? fs::path("lumo-data") : h / ".local" / "share" / "lumo";
    if (h.empty()) log_warning("data: no home folder; keeping the player's data in " + dir.string());
  }

  std::error_code ec;
  // A folder already there is returned with its permissions untouched.
  if (fs::is_directory(dir, ec)) return dir;
  if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
  // EEXIST passes on to the next check, which tells a folder made in the meantime from a file in
  // the way.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    log_error("data: cannot create " + dir.string() + ": " + std::strerror(errno));
  } else if (!fs::is_directory(dir, ec)) {
    log_error("data: " + dir.string() + " exists and is not a folder");
  } else {
    ::chmod(dir.c_str(), 0700);  // whatever the umask left
    log_info("data: created " + dir.string());
  }
  return dir;
}

}  // namespace lumo
