#pragma once
// The two reminders that bring the player back: 30 and 90 hours after the
// menu was last entered. They are scheduled again each time, so a player who
// keeps coming back never sees them. Android only.
#include <string>

#include "engine/core/Component.h"

namespace game {

class NotifManger : public lumo::Component {
 public:
  static constexpr const char* channel_id = "channel_id";
  static constexpr const char* first_text = "هناك العديد من المراحل  بانتظارك";
  static constexpr const char* second_text_before_name = " اشتقنا لك في لعبة ";

  void setNotification(int Notification_ID, int addHours, const std::string& text);

  const char* kind() const override { return "NotifManger"; }

 protected:
  void on_create() override;
};

}  // namespace game
