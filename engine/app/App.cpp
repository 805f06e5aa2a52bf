/*
 * Fills the application's state from the settings and carries out the two requests that take more
 * than storing a value: opening a link and changing the frame rate.
 */
#include "engine/app/App.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "engine/app/Log.h"
#include "engine/app/Settings.h"

namespace lumo {

namespace {

// Saturates where a plain cast could change the value: 5000000000 becomes 2147483647, which
// set_target_frame_rate() then lowers to 240.
int clamp_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

App::App(const Settings& settings)
    : platform_(settings.text("app.platform", "android")),
      display_name_(settings.text("app.display_name")),
      publisher_name_(settings.text("app.publisher_name")),
      screen_sleep_seconds_(clamp_int(settings.integer("app.screen_sleep_seconds", 0))) {
  set_target_frame_rate(clamp_int(settings.integer("app.target_frame_rate", 30)));
}

void App::open_url(const std::string& url) {
  // Recorded first, so the link is listed even when no opener is set or the opener throws.
  opened_urls_.push_back(url);
  if (!opener_) return;
  try {
    opener_(url);
  } catch (const std::exception& e) {
    log_error("app: opening " + url + " failed: " + e.what());
  } catch (...) {
    log_error("app: opening " + url + " failed");
  }
}

void App::set_target_frame_rate(int rate) {
  const int kept = std::clamp(rate, 1, 240);
  if (kept != rate) log_warning("app: frame rate " + std::to_string(rate) + " kept at " + std::to_string(kept));
  target_frame_rate_ = kept;
}

}  // namespace lumo
