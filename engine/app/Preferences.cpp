#include "engine/app/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/app/SafeFile.h"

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
  const std::string name = file_->string();
  // Opened without blocking and only as a small regular file: a FIFO or a
  // device would block the start.
  std::string why;
  const std::optional<std::string> text = read_small_file(*file_, 64 * 1024, why);
  if (!text) {
    if (!why.empty()) log_warning("preferences: " + name + " is not a small regular file (" + why + "); using the defaults");
    return;
  }
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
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
  // Written beside under a fresh name and renamed over, so that a crash
  // never leaves half a file and no link at a temporary name is followed.
  std::string why;
  if (!replace_file(*file_, j.dump(2) + "\n", why))
    log_warning("preferences: cannot replace " + file_->string() + ": " + why);
}

}  // namespace lumo
