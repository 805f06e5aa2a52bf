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

constexpr const char* kTextSizes[] = {"normal", "large", "larger"};

std::optional<TextSize> text_size_named(std::string_view name) {
  for (int i = 0; i < 3; ++i)
    if (name == kTextSizes[i]) return TextSize(i);
  return std::nullopt;
}

std::optional<bool> switch_named(std::string_view value) {
  if (value == "on" || value == "true") return true;
  if (value == "off" || value == "false") return false;
  return std::nullopt;
}

}  // namespace

// About 1.25x and 1.5x: a step each a reader notices, and the largest still
// leaves a clue of the longest kind on three lines of the phone's width.
float text_scale(TextSize size) {
  switch (size) {
    case TextSize::large: return 1.25f;
    case TextSize::larger: return 1.5f;
    default: return 1.0f;
  }
}

const char* text_size_name(TextSize size) { return kTextSizes[int(size)]; }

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
      fullscreen_ = p.fullscreen;
    }
  }
  if (auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) fullscreen_ = it->get<bool>();
  if (window_) window_->fullscreen = fullscreen_;
  if (auto it = j.find("text_size"); it != j.end() && it->is_string())
    if (auto size = text_size_named(it->get<std::string>())) text_size_ = *size;
  if (auto it = j.find("high_contrast"); it != j.end() && it->is_boolean()) high_contrast_ = it->get<bool>();
  if (auto it = j.find("less_motion"); it != j.end() && it->is_boolean()) less_motion_ = it->get<bool>();
}

void Preferences::set_sound(bool on) {
  if (sound_ == on) return;
  sound_ = on;
  save();
}

void Preferences::set_window(const WindowPlace& place) {
  // The file is synced to the disk: a place that did not change is not
  // worth the wait (a closing window writes its place every time).
  if (window_ == place && fullscreen_ == place.fullscreen) return;
  window_ = place;
  fullscreen_ = place.fullscreen;
  save();
}

void Preferences::set_fullscreen(bool on) {
  if (fullscreen_ == on) return;
  fullscreen_ = on;
  if (window_) window_->fullscreen = on;
  save();
}

void Preferences::set_text_size(TextSize size) {
  if (text_size_ == size) return;
  text_size_ = size;
  save();
}

void Preferences::set_high_contrast(bool on) {
  if (high_contrast_ == on) return;
  high_contrast_ = on;
  save();
}

void Preferences::set_less_motion(bool on) {
  if (less_motion_ == on) return;
  less_motion_ = on;
  save();
}

std::string Preferences::set_from_text(std::string_view name, std::string_view value) {
  if (name == "text_size") {
    const auto size = text_size_named(value);
    if (!size) return "text_size is normal, large or larger, not '" + std::string(value) + "'";
    set_text_size(*size);
    return {};
  }
  void (Preferences::*const setters[])(bool) = {&Preferences::set_sound, &Preferences::set_fullscreen,
                                               &Preferences::set_high_contrast, &Preferences::set_less_motion};
  const char* names[] = {"sound", "fullscreen", "high_contrast", "less_motion"};
  for (int i = 0; i < 4; ++i) {
    if (name != names[i]) continue;
    const auto on = switch_named(value);
    if (!on) return std::string(name) + " is on or off, not '" + std::string(value) + "'";
    (this->*setters[i])(*on);
    return {};
  }
  return "no choice is named '" + std::string(name) +
         "' (sound, fullscreen, text_size, high_contrast, less_motion)";
}

void Preferences::save() const {
  if (!file_) return;
  nlohmann::json j;
  j["sound"] = sound_;
  j["fullscreen"] = fullscreen_;
  j["text_size"] = text_size_name(text_size_);
  j["high_contrast"] = high_contrast_;
  j["less_motion"] = less_motion_;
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
