#include "engine/app/Preferences.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"

namespace lumo {

namespace {

bool read_int(const nlohmann::json& j, const char* name, int& out) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) return false;
  const auto v = it->get<long long>();
  if (v < -1000000 || v > 1000000) return false;
  out = int(v);
  return true;
}

}  // namespace

Preferences::Preferences(std::optional<std::filesystem::path> file) : file_(std::move(file)) {
  if (file_) load();
}

void Preferences::load() {
  std::error_code ec;
  if (!std::filesystem::exists(*file_, ec)) return;
  const std::string name = file_->string();
  // Only a regular file is read: a FIFO or a device would block the start.
  struct stat st {};
  if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 64 * 1024) {
    log_warning("preferences: " + name + " is not a small regular file; using the defaults");
    return;
  }
  std::ifstream in(*file_, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!in.good() && !in.eof()) {
    log_warning("preferences: cannot read " + name + "; using the defaults");
    return;
  }
  if (j.is_discarded() || !j.is_object()) {
    log_warning("preferences: " + name + " is damaged; using the defaults");
    return;
  }
  if (auto it = j.find("sound"); it != j.end() && it->is_boolean()) sound_ = it->get<bool>();
  if (auto it = j.find("window"); it != j.end() && it->is_object()) {
    WindowPlace p;
    if (read_int(*it, "x", p.x) && read_int(*it, "y", p.y) && read_int(*it, "w", p.w) && read_int(*it, "h", p.h) &&
        p.w > 0 && p.h > 0) {
      if (auto f = it->find("fullscreen"); f != it->end() && f->is_boolean()) p.fullscreen = f->get<bool>();
      window_ = p;
    }
  }
}

void Preferences::set_sound(bool on) {
  if (sound_ == on) return;
  sound_ = on;
  save();
}

void Preferences::set_window(const WindowPlace& place) {
  window_ = place;
  save();
}

void Preferences::save() const {
  if (!file_) return;
  nlohmann::json j;
  j["sound"] = sound_;
  if (window_)
    j["window"] = {{"x", window_->x}, {"y", window_->y}, {"w", window_->w}, {"h", window_->h},
                   {"fullscreen", window_->fullscreen}};
  // Written beside and renamed over, so that a crash never leaves half a file.
  const std::filesystem::path tmp = file_->string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << "\n";
    out.flush();
    if (!out) {
      log_warning("preferences: cannot write " + tmp.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, *file_, ec);
  if (ec) log_warning("preferences: cannot replace " + file_->string() + ": " + ec.message());
}

}  // namespace lumo
