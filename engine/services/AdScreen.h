#pragma once
// The desktop's full-screen advert while it shows: one of the game's own
// house cards over the game's backdrop, a countdown in a pill at the top,
// and a close button once the countdown ends. A rewarded advert pays then.
// What the player sees never names the advert unit: the log does.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/HouseCards.h"
#include "engine/widgets/Text.h"

namespace lumo {

class Engine;

class AdScreen : public Component {
 public:
  // Makes the screen, kept alive above every scene, and returns it.
  static AdScreen& show(Engine& engine, const HouseCards& look, const HouseCard& card, bool rewarded,
                        double seconds);

  double seconds_left = 5;
  bool rewarded = false;
  std::function<void()> on_reward, on_closed;
  Ref<Text> countdown;   // the pill's line
  Ref<Text> seconds;     // the rewarded card's large count
  Ref<Node> close;

  void close_now();
  const char* kind() const override { return "AdScreen"; }
  bool busy() const override { return !done_; }  // its countdown runs

 protected:
  void on_start() override;
  void on_update() override;
  void on_destroy() override;

 private:
  void tell();
  bool done_ = false;  // the countdown ended: the close button shows, the reward is paid
  bool closed_ = false;
};

}  // namespace lumo
