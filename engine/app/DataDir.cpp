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
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

// $VARIABLE/lumo, else ~/FALLBACK/lumo; empty when neither is known. The XDG
// rules say a relative value is to be ignored.
std::filesystem::path xdg_folder(const char* variable, const char* fallback) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::filesystem::path(xdg) / "lumo";
  const std::filesystem::path h = home();
  return h.empty() ? h : h / fallback / "lumo";
}

}  // namespace

std::filesystem::path data_dir(const std::optional<std::filesystem::path>& override_dir) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (override_dir && !override_dir->empty()) {
    dir = *override_dir;
  } else {
    dir = xdg_folder("XDG_DATA_HOME", ".local/share");
    if (dir.empty()) {
      dir = "lumo-data";
      log_warning("data: no home folder; keeping the player's data in " + dir.string());
    }
  }

  std::error_code ec;
  if (fs::is_directory(dir, ec)) return dir;
  if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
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

std::filesystem::path cache_dir() { return xdg_folder("XDG_CACHE_HOME", ".cache"); }

}  // namespace lumo
