#include "game/shell/CoinsManger.h"

#include <climits>

#include "engine/app/Log.h"
#include "engine/store/Store.h"
#include "game/puzzles/Helps.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"

using namespace lumo;

namespace game {

void CoinsManger::on_create() { duplicate_ = !claim(); }

void CoinsManger::on_start() {
  if (duplicate_) return;
  coins = engine().store().get_int(saved::coins, saved::default_coins);
  show();
}

void CoinsManger::show() {
  if (text) text->text = std::to_string(coins);
}

void CoinsManger::addCoins(int amount) {
  if (Node* p = panel_buy_coins.get()) p->set_active(false);
  if (SoundsManger::instance) SoundsManger::instance->collect_coins_sound();
  // A balance never wraps round: it stops at the largest integer.
  if (amount > 0 && coins > INT_MAX - amount) {
    log_warning("coin balance capped at its largest value");
    coins = INT_MAX;
  } else {
    coins += amount;
  }
  engine().store().set_int(saved::coins, coins);
  if (effect_coins) effect_coins->play();
  show();
}

void CoinsManger::removeCoins(int amount) {
  if (coins - amount < 0) {
    if (Node* p = panel_buy_coins.get()) p->set_active(true);
    return;
  }
  coins -= amount;
  engine().store().set_int(saved::coins, coins);
  show();
  if (effect_coins) effect_coins->play();
  run_help(amount);
}

void CoinsManger::run_help(int amount) { helps::run(engine(), amount == 10 ? helps::Road::coins_letter : helps::Road::coins_other); }

void CoinsManger::show_panel_coins() {
  if (Node* p = panel_buy_coins.get()) p->set_active(true);
  if (SoundsManger::instance) SoundsManger::instance->clickSquare();
}

}  // namespace game
