/*
 * Holds notification channels and reminders in memory, mirrors them to an optional JSON file and
 * hands over reminders as they come due. The constructor loads the file; register_channel() and
 * schedule() edit the lists and end in changed(), which either writes at once or sets the flag
 * that tick() and the destructor look at. tick() takes due reminders out of the list, saves, and
 * only then calls the notifier. With no file, loading and saving do nothing and the rest works the
 * same.
 */
#include "engine/services/FileNotifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <ctime>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/services/ServiceFile.h"

namespace lumo {

namespace {
// 9999-12-31T23:59:59Z, the last time the listing's dates can show.
constexpr int64_t kLastFireAt = 253402300799;
}  // namespace

std::string utc_text(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // The range is checked before the conversion's result is used: 0 gives 1970-01-01T00:00:00Z,
  // 253402300799 still fits a four-digit year, and one second more gives "(no date)".
  if (seconds < 0 || seconds > kLastFireAt || !gmtime_r(&t, &tm)) return "(no date)";
  char out[32];
  std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return out;
}

namespace {

// The desktop's notifier, given the texts as arguments (never through a
// shell). Without one the log line is all there is. It is waited for on a
// thread of its own: without a notification daemon it can take seconds, and
// the game's frame must not wait with it.
void desktop_notify(const Reminder& r) {
  // The "--" ends the options, so a title that starts with a dash is still taken as text.
  const char* argv[] = {"notify-send", "--", r.title.c_str(), r.text.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return;
  // The pid is captured by value because this call has returned long before the wait ends. The
  // wait itself is needed to reap the child, which would otherwise stay behind as a zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace

FileNotifications::FileNotifications(std::optional<std::filesystem::path> file)
    : notifier(desktop_notify), file_(std::move(file)) {
  // Reminders that came due while the game was closed are loaded like the others and fire from
  // tick().
  load();
}

FileNotifications::~FileNotifications() {
  if (!unsaved_) return;
  // An exception leaving a destructor would end the program, and building the JSON text can throw,
  // for instance on a string that is not valid UTF-8.
  try {
    save();
  } catch (const std::exception& e) {
    log_error(std::string("notifications: the reminders could not be written: ") + e.what());
  }
}

void FileNotifications::changed() {
  if (ticked_) {
    unsaved_ = true;
    return;
  }
  save();
}

int64_t FileNotifications::now() const {
  if (clock) return clock();
  // The one wall-clock reading of the game: the phone's notifier fires by
  // the calendar, not by the game's frame clock.
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void FileNotifications::register_channel(const NotificationChannel& channel) {
  // The first registration of an id wins: a later one with another name or importance is dropped,
  // and nothing is written.
  for (const NotificationChannel& c : channels_)
    if (c.id == channel.id) return;
  channels_.push_back(channel);
  changed();
}

void FileNotifications::schedule(const Reminder& reminder) {
  // Erasing before appending keeps ids unique and moves a rescheduled reminder to the end of the
  // list.
  reminders_.erase(std::remove_if(reminders_.begin(), reminders_.end(),
                                  [&](const Reminder& r) { return r.id == reminder.id; }),
                   reminders_.end());
  reminders_.push_back(reminder);
  changed();
  log_info("reminder " + std::to_string(reminder.id) + " scheduled for " + utc_text(reminder.fire_at));
}

std::vector<Reminder> FileNotifications::pending() const {
  std::vector<Reminder> out = reminders_;
  // Sorts a copy; the stable sort leaves reminders with equal times in list order.
  std::stable_sort(out.begin(), out.end(), [](const Reminder& a, const Reminder& b) { return a.fire_at < b.fire_at; });
  return out;
}

void FileNotifications::tick() {
  ticked_ = true;
  // Comes before the early returns below, so a new channel is written even when no reminder is
  // pending. The flag is cleared after save(), so it stays set if save() throws.
  if (unsaved_) {
    save();
    unsaved_ = false;
  }
  if (reminders_.empty()) return;
  const int64_t t = now();
  // Tests for a different second, not a later one, so checks go on when the clock is set back.
  if (t == last_check_) return;  // once a second is plenty
  last_check_ = t;
  // Moves due reminders to the back, each group keeping its order. At t = 100, fire times 90, 150,
  // 100 become 150 | 90, 100: a reminder due exactly now fires too.
  const auto due = std::stable_partition(reminders_.begin(), reminders_.end(),
                                         [&](const Reminder& r) { return r.fire_at > t; });
  if (due == reminders_.end()) return;
  // The due ones are copied out because a notifier may call schedule(), which changes reminders_
  // and would upset a loop over it.
  std::vector<Reminder> fired(due, reminders_.end());
  reminders_.erase(due, reminders_.end());
  save();
  for (const Reminder& r : fired) {
    log_info("reminder: " + r.title + ": " + r.text);
    if (notifier) notifier(r);
  }
}

void FileNotifications::list(std::ostream& out) const {
  const std::vector<Reminder> all = pending();
  if (all.empty()) {
    out << "no reminders pending\n";
    return;
  }
  const int64_t t = now();
  for (const Reminder& r : all) {
    // Negative for an overdue reminder: 5400 seconds ahead prints 1.5, 1800 seconds late prints
    // -0.5.
    const double hours = double(r.fire_at - t) / 3600.0;
    char ahead[32];
    std::snprintf(ahead, sizeof ahead, "%.1f", hours);
    out << r.id << "  " << utc_text(r.fire_at) << "  (in " << ahead << " h)  [" << r.channel << "]  " << r.title
        << ": " << r.text << "\n";
  }
}

void FileNotifications::load() {
  if (!file_) return;
  const auto text = read_service_file(*file_);
  if (!text) return;
  // With exceptions off, broken text gives a discarded value, which fails the is_object() test
  // below.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  // Clears both lists because a refusal can come halfway, after some entries were already added.
  auto refuse = [&] {
    log_error("notifications: " + file_->string() + " is not a reminders file; starting with none");
    channels_.clear();
    reminders_.clear();
  };
  if (!j.is_object() || !j.value("channels", nlohmann::json()).is_array() ||
      !j.value("reminders", nlohmann::json()).is_array())
    return refuse();
  try {
  for (const auto& c : j["channels"]) {
    if (!c.is_object() || !c.value("id", nlohmann::json()).is_string()) return refuse();
    channels_.push_back({c["id"].get<std::string>(), c.value("name", ""), c.value("importance", 3),
                         c.value("description", "")});
  }
  for (const auto& r : j["reminders"]) {
    if (!r.is_object() || !r.value("id", nlohmann::json()).is_number_integer() ||
        !r.value("fire_at", nlohmann::json()).is_number_integer())
      return refuse();
    // Numbers the file cannot mean are refused one reminder at a time,
    // before they are narrowed or reckoned with: an id beyond an int, a time
    // outside the years 1970 to 9999.
    const nlohmann::json& id = r["id"];
    const nlohmann::json& at = r["fire_at"];
    // The parser keeps non-negative integers as unsigned, so each kind is compared in its own
    // type; a huge unsigned value read as int64_t could turn negative. An id of 3000000000 is
    // above 2147483647, so that reminder alone is left out.
    const bool id_fits = id.is_number_unsigned() ? id.get<uint64_t>() <= uint64_t(INT_MAX)
                                                 : id.get<int64_t>() >= INT_MIN && id.get<int64_t>() <= INT_MAX;
    const bool at_fits = at.is_number_unsigned() ? at.get<uint64_t>() <= uint64_t(kLastFireAt)
                                                 : at.get<int64_t>() >= 0 && at.get<int64_t>() <= kLastFireAt;
    if (!id_fits || !at_fits) {
      log_error("notifications: " + file_->string() + ": a reminder's " + (id_fits ? "fire time " : "id ") +
                (id_fits ? at : id).dump() + " is out of range; left out");
      continue;
    }
    reminders_.push_back({id.get<int>(), r.value("channel", ""), r.value("title", ""), r.value("text", ""),
                          at.get<int64_t>()});
  }
  } catch (const nlohmann::json::exception&) {
    refuse();  // a member of the wrong kind
  }
}

void FileNotifications::save() const {
  if (!file_) return;
  nlohmann::json j;
  j["channels"] = nlohmann::json::array();
  for (const NotificationChannel& c : channels_)
    j["channels"].push_back(
        {{"id", c.id}, {"name", c.name}, {"importance", c.importance}, {"description", c.description}});
  j["reminders"] = nlohmann::json::array();
  // Written in fire order. The fire_at_utc text is for people reading the file; load() uses only
  // fire_at.
  for (const Reminder& r : pending())
    j["reminders"].push_back({{"id", r.id},
                              {"channel", r.channel},
                              {"title", r.title},
                              {"text", r.text},
                              {"fire_at", r.fire_at},
                              {"fire_at_utc", utc_text(r.fire_at)}});
  write_service_file(*file_, j.dump(2) + "\n");
}

}  // namespace lumo
