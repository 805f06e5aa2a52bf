#include "game/shell/CoinsManger.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "engine/app/Log.h"
#include "engine/store/Store.h"
#include "game/PuzzleType.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"

using namespace lumo;

namespace game {

void CoinsManger::on_create() { duplicate_ = !claim(); }

void CoinsManger::on_start() {
  if (duplicate_) return;
  coins = saved::coins_within(engine().store());
  show();
}

void CoinsManger::show() {
  // Any change of the balance ends an arrival that is still being told.
  if (CoinsArrival* a = arrival.get())
    a->stop(coins);
  else if (text)
    text->text = std::to_string(coins);
}

void CoinsManger::tell_arrival(int amount) {
  if (CoinsArrival* a = arrival.get()) a->tell(amount, coins);
}

void CoinsManger::restore(int balance) {
  coins = balance;
  show();
}

// Coins the player was told about must be on disk: a balance that could not
// be written is not taken, and the player hears why.
bool CoinsManger::save(long long balance) {
  if (engine().store().set_int(saved::coins, int(balance))) return true;
  log_error("coins: the balance of " + std::to_string(balance) + " could not be saved; keeping " +
            std::to_string(coins));
  if (Manger_base* base = Manger_base::instance) base->show_not_saved();
  return false;
}

bool CoinsManger::addCoins(int amount) {
  // A balance never wraps round: it stops at the largest integer.
  long long balance = (long long)coins + amount;
  if (balance > INT_MAX) {
    log_warning("coin balance capped at its largest value");
    balance = INT_MAX;
  }
  balance = std::max(balance, 0LL);
  if (!save(balance)) return false;
  if (Node* p = panel_buy_coins.get()) p->set_active(false);
  play_cue(&SoundsManger::collect_coins_sound);
  coins = int(balance);
  if (effect_coins) effect_coins->play();
  show();
  return true;
}

bool CoinsManger::addCoins(int amount, const std::function<void()>& with) {
  const int before = coins;
  const bool kept = engine().store().transaction([&] {
    if (!addCoins(amount)) throw std::runtime_error("the coins were not written");
    with();
  });
  if (kept) return true;
  // Nothing of it was written (the transaction did not start, a write or
  // the commit failed).
  restore(before);
  if (Manger_base* base = Manger_base::instance) base->show_not_saved();
  return false;
}

bool CoinsManger::removeCoins(int amount) {
  const long long balance = (long long)coins - amount;
  if (balance < 0) {
    if (Node* p = panel_buy_coins.get()) p->set_active(true);
    return false;
  }
  const int before = coins;
  const bool kept = engine().store().transaction([&] {
    if (!save(std::min<long long>(balance, INT_MAX))) throw std::runtime_error("the balance was not written");
    coins = int(std::min<long long>(balance, INT_MAX));
    show();
    if (effect_coins) effect_coins->play();
    // The help paid for: the type being played decides what it buys (game/PuzzleType.h).
    game::run_help(engine(), amount == 10 ? helps::Road::coins_letter : helps::Road::coins_other);
  });
  if (kept) return true;
  // The help may already show on the board; what is stored stays as it was
  // before the tap, and so does the balance.
  restore(before);
  if (Manger_base* base = Manger_base::instance) base->show_not_saved();
  return false;
}

void CoinsManger::show_panel_coins() {
  if (Node* p = panel_buy_coins.get()) p->set_active(true);
  play_cue(&SoundsManger::clickSquare);
}

}  // namespace game
