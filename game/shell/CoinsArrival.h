#pragma once
// Coins that arrive are told, the same way whatever brought them (a coin
// pack, a gift code, the follow reward): the counter counts up to the new
// balance and one short line under it says how many came.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Text.h"

namespace game {

class CoinsArrival : public lumo::Component {
 public:
  static constexpr float count_seconds = 0.8f;  // the counter's climb
  static constexpr float line_seconds = 2.5f;   // how long the line stays

  lumo::Ref<lumo::Text> counter;  // the wallet's counter
  lumo::Ref<lumo::Node> line;     // the line's pill, hidden between arrivals
  lumo::Ref<lumo::Text> line_text;

  // `amount` coins were just added to `balance`, which is on disk.
  void tell(int amount, int balance);
  // The balance was put back or changed by other means: the counter shows
  // it at once and the line goes.
  void stop(int balance);
  const char* kind() const override { return "CoinsArrival"; }
  bool busy() const override { return climb_ > 0 || line_left_ > 0; }

 protected:
  void on_update() override;

 private:
  void show_counter(long long value);
  int amount_ = 0;       // what the climb covers
  int balance_ = 0;      // where it ends
  float climb_ = 0;      // seconds of the climb left
  float line_left_ = 0;  // seconds of the line left
};

}  // namespace game
