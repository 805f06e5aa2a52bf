#pragma once
// The player's own choices for this computer: sound on or off, the window's
// place and size, full screen, and the ways to make the game easier to see
// (text size, high contrast, less motion). They live in a file of their own in the data
// folder, outside the game's store, so that nothing the game does to its
// saved state (the wipe after each step) can touch them. A file that cannot
// be read is reported once and the defaults are used; the next change
// writes a good one in its place.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

struct WindowPlace {
  int x = 0, y = 0, w = 0, h = 0;
  bool fullscreen = false;
  bool operator==(const WindowPlace&) const = default;
};

// How much larger than designed the game's reading texts are drawn.
enum class TextSize { normal, large, larger };
float text_scale(TextSize size);
const char* text_size_name(TextSize size);

class Preferences {
 public:
  // No file: the choices last as long as the run (tests, no data folder).
  explicit Preferences(std::optional<std::filesystem::path> file = std::nullopt);

  bool sound() const { return sound_; }
  void set_sound(bool on);
  const std::optional<WindowPlace>& window() const { return window_; }
  void set_window(const WindowPlace& place);

  // Full screen is kept with the window's place, and also without one (a
  // choice made before the window was ever placed, or without a window).
  bool fullscreen() const { return fullscreen_; }
  void set_fullscreen(bool on);
  TextSize text_size() const { return text_size_; }
  void set_text_size(TextSize size);
  bool high_contrast() const { return high_contrast_; }
  void set_high_contrast(bool on);
  bool less_motion() const { return less_motion_; }
  void set_less_motion(bool on);

  // One choice by its name in the file and a value as a person types it
  // ("sound=off", "text_size=larger"), as the command line gives it. An
  // empty answer means it was made; otherwise it says what is wrong, and
  // nothing changed.
  std::string set_from_text(std::string_view name, std::string_view value);

  const std::optional<std::filesystem::path>& file() const { return file_; }

 private:
  void load();
  void save() const;

  std::optional<std::filesystem::path> file_;
  bool sound_ = true;
  std::optional<WindowPlace> window_;
  bool fullscreen_ = false;
  TextSize text_size_ = TextSize::normal;
  bool high_contrast_ = false;
  bool less_motion_ = false;
};

}  // namespace lumo
