/*
 * On Android, registers a notification channel and then schedules two fixed reminders on it, both
 * titled with the app's display name; on other platforms it does nothing.
 */
#include "game/services/NotifManger.h"

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/services/NotificationService.h"

using namespace lumo;

namespace game {

void NotifManger::on_create() {
  App& app = engine().app();
  if (!app.is_android()) return;
  engine().notifications().register_channel({channel_id, app.display_name(), 3, app.publisher_name()});
  setNotification(1, 30, first_text);
  setNotification(2, 90, second_text_before_name + app.display_name());
}

void NotifManger::setNotification(int Notification_ID, int addHours, const std::string& text) {
  NotificationService& service = engine().notifications();
  Reminder r;
  r.id = Notification_ID;
  r.channel = channel_id;
  r.title = engine().app().display_name();
  r.text = text;
  // Hours become seconds, widened to 64 bits before multiplying: 30 gives 108000 and 90 gives
  // 324000.
  r.fire_at = service.now() + int64_t(addHours) * 3600;
  service.schedule(r);
}

}  // namespace game
