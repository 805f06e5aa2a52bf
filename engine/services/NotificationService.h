#pragma once
// The phone's local notifications, as the game sees them: channels, and
// reminders scheduled under an explicit id, where a new schedule under a
// pending id replaces the pending reminder. A phone build plugs its vendor
// library in behind this; the desktop keeps them in a file.
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

struct NotificationChannel {
  std::string id;
  std::string name;
  int importance = 3;  // the service's default level
  std::string description;
};

struct Reminder {
  int id = 0;
  std::string channel;
  std::string title;
  std::string text;
  int64_t fire_at = 0;  // seconds since 1970-01-01 00:00 UTC
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Registering an existing channel again changes nothing.
  virtual void register_channel(const NotificationChannel& channel) = 0;
  // Replaces a pending reminder with the same id.
  virtual void schedule(const Reminder& reminder) = 0;
  virtual std::vector<NotificationChannel> channels() const = 0;
  // Sorted by fire time.
  virtual std::vector<Reminder> pending() const = 0;
  // The present instant, seconds since 1970-01-01 00:00 UTC.
  virtual int64_t now() const = 0;
  // Called once a frame on the main thread: reminders that came due fire.
  virtual void tick() = 0;
};

}  // namespace lumo
