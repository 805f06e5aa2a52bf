#pragma once
// The coin wallet: the balance, its counter, paying for a help and then
// running it in the active puzzle, and the buy-coins panel.
#include <functional>

#include "engine/core/SingleInstance.h"
#include "game/shell/CoinsArrival.h"
#include "engine/widgets/ParticleEffect.h"
#include "engine/widgets/Text.h"

namespace game {

class CoinsManger : public lumo::SingleInstance<CoinsManger> {
 public:
  int coins = 0;
  lumo::Ref<lumo::ParticleEffect> effect_coins;
  lumo::Ref<lumo::Text> text;
  lumo::Ref<lumo::Node> panel_buy_coins;
  lumo::Ref<CoinsArrival> arrival;

  // Each is applied only when the new balance reached the disk; otherwise
  // the balance stays, the player is told, and the result is false.
  bool addCoins(int amount);
  // A paid help: the balance and whatever the help saves commit together,
  // so a kill or a failed write never leaves coins taken for a help that
  // was not kept (or a help kept that was not paid).
  bool removeCoins(int amount);
  // Coins that come with other writes (the follow reward's mark, a
  // purchase's ledger line, a code's record): all of them in one commit or
  // none, and on failure the counter is put back and the player told.
  bool addCoins(int amount, const std::function<void()>& with);
  // Puts the counter back at `balance` (a credit whose save failed), with no effect.
  void restore(int balance);
  void show_panel_coins();
  // Tells the player that `amount` coins, already added and saved, arrived:
  // the counter climbs to the balance and a short line says how many. Every
  // road that brings coins (a pack, a gift code, the follow reward) calls it
  // once its coins are kept.
  void tell_arrival(int amount);

  const char* kind() const override { return "CoinsManger"; }

 protected:
  void on_create() override;
  void on_start() override;

 private:
  void show();
  bool save(long long balance);
  bool duplicate_ = false;
};

}  // namespace game
