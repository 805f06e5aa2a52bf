/*
 * Turns raw store values into ones the game can use, and empties the store down to the few keys
 * that outlast a step.
 */
#include "game/shell/SavedState.h"

#include <algorithm>
#include <climits>

#include "engine/store/Store.h"

namespace game::saved {

int frontier(const lumo::Store& store) { return std::max(store.get_int(step, default_step), 1); }

int frontier_within(const lumo::Store& store, int total_steps) {
  const int last = std::max(total_steps, 1);
  // With 100 steps the range is 1 to 101, so a stored 500 reads as 101; at INT_MAX the extra one
  // is dropped, as adding it would overflow.
  return std::clamp(frontier(store), 1, last < INT_MAX ? last + 1 : last);
}

int coins_within(const lumo::Store& store) { return std::max(store.get_int(coins, default_coins), 0); }

std::string key(const char* name, int index) { return std::string(name) + std::to_string(index); }

bool wipe_keeping_progress(lumo::Store& store, int new_frontier) {
  // What is kept is read before the transaction, since after delete_all only the defaults would be
  // left to read.
  const int kept_review = store.get_int(review, 0);
  const int kept_coins = store.get_int(coins, default_coins);
  const int kept_follow = store.get_int(follow, 0);
  const bool has_pending = store.has(gift_pending);
  const std::string kept_pending = store.get_text(gift_pending, "");
  return store.transaction([&] {
    store.delete_all();
    store.set_int(step, new_frontier);
    store.set_int(review, kept_review);
    store.set_int(coins, kept_coins);
    store.set_int(follow, kept_follow);
    if (has_pending) store.set_text(gift_pending, kept_pending);
  });
}

}  // namespace game::saved
