#pragma once
// The player's own choices for this computer: sound on or off, the window's
// place and size, full screen. They live in a file of their own in the data
// folder, outside the game's store, so that nothing the game does to its
// saved state (the wipe after each step) can touch them. A file that cannot
// be read is reported once and the defaults are used; the next change
// writes a good one in its place.
#include <filesystem>
#include <optional>

namespace lumo {

struct WindowPlace {
  int x = 0, y = 0, w = 0, h = 0;
  bool fullscreen = false;
};

class Preferences {
 public:
  // No file: the choices last as long as the run (tests, no data folder).
  explicit Preferences(std::optional<std::filesystem::path> file = std::nullopt);

  bool sound() const { return sound_; }
  void set_sound(bool on);
  const std::optional<WindowPlace>& window() const { return window_; }
  void set_window(const WindowPlace& place);

  const std::optional<std::filesystem::path>& file() const { return file_; }

 private:
  void load();
  void save() const;

  std::optional<std::filesystem::path> file_;
  bool sound_ = true;
  std::optional<WindowPlace> window_;
};

}  // namespace lumo
