#pragma once
// The desktop's notifications: channels and pending reminders kept in one
// JSON file of the data folder (the game wipes its key-value store, never
// this). A reminder that comes due while the game runs is shown through the
// desktop's notifier (notify-send, when installed) and the log, and leaves
// the file. `lumo --reminders` lists what is pending.
//
// Once the game ticks it (every frame), a change waits for the next tick to
// be written, and one write takes every change of a frame: the menu's channel
// and two reminders, made while the first frame is built, are written once,
// after that frame is on the screen, and not three times before it. Going
// away writes what is still waiting. Untouched by a frame loop (a tool, a
// test), every change is written at once.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "engine/services/NotificationService.h"

namespace lumo {

class FileNotifications : public NotificationService {
 public:
  static constexpr const char* file_name = "reminders.json";

  // file: none keeps everything in memory.
  explicit FileNotifications(std::optional<std::filesystem::path> file);
  ~FileNotifications() override;
  FileNotifications(const FileNotifications&) = delete;
  FileNotifications& operator=(const FileNotifications&) = delete;

  void register_channel(const NotificationChannel& channel) override;
  void schedule(const Reminder& reminder) override;
  std::vector<NotificationChannel> channels() const override { return channels_; }
  std::vector<Reminder> pending() const override;
  int64_t now() const override;
  void tick() override;

  // For tests: a clock of their own, and a notifier of their own.
  std::function<int64_t()> clock;
  std::function<void(const Reminder&)> notifier;
  // Writes the pending reminders, one a line, for the player to read.
  void list(std::ostream& out) const;

 private:
  void load();
  void save() const;
  // A change: written now, or at the next tick once ticks come.
  void changed();

  std::optional<std::filesystem::path> file_;
  std::vector<NotificationChannel> channels_;
  std::vector<Reminder> reminders_;
  int64_t last_check_ = 0;
  bool ticked_ = false;  // a frame loop ticks this
  bool unsaved_ = false;
};

// "2026-12-25T04:30:00Z"
std::string utc_text(int64_t seconds);

}  // namespace lumo
