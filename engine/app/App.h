#pragma once
// What the game asks of the application around it: which platform it runs
// as, quitting, opening links, the names it shows, the frame rate and the
// screen's sleep. The desktop frontend reads these each frame and hands
// opened links to the desktop's opener through set_url_opener().
#include <functional>
#include <string>
#include <vector>

namespace lumo {

class Settings;

class App {
 public:
  // Reads [app] from the settings.
  explicit App(const Settings& settings);

  const std::string& platform() const { return platform_; }
  bool is_android() const { return platform_ == "android"; }
  bool is_ios() const { return platform_ == "ios"; }  // "osx" counts as neither
  void set_platform(std::string platform) { platform_ = std::move(platform); }

  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // Records the link (tests read it back), then hands it to the opener if one
  // is set. An opener that throws is logged; the game goes on.
  void open_url(const std::string& url);
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }
  void set_url_opener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

  const std::string& display_name() const { return display_name_; }
  const std::string& publisher_name() const { return publisher_name_; }

  int target_frame_rate() const { return target_frame_rate_; }
  // Kept within 1..240: the frame loop divides by it.
  void set_target_frame_rate(int rate);

  bool multi_touch() const { return multi_touch_; }
  void set_multi_touch(bool on) { multi_touch_ = on; }

  int screen_sleep_seconds() const { return screen_sleep_seconds_; }
  void set_screen_sleep_seconds(int seconds) { screen_sleep_seconds_ = seconds; }

 private:
  std::string platform_;
  std::string display_name_;
  std::string publisher_name_;
  int target_frame_rate_ = 30;
  bool multi_touch_ = false;  // one pointer, as the game expects
  int screen_sleep_seconds_ = 0;
  bool quit_requested_ = false;
  std::vector<std::string> opened_urls_;
  std::function<void(const std::string&)> opener_;
};

}  // namespace lumo
