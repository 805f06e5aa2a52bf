#include "game/shell/SavedState.h"

#include "engine/store/Store.h"

namespace game::saved {

int frontier(const lumo::Store& store) { return store.get_int(step, default_step); }

std::string key(const char* name, int index) { return std::string(name) + std::to_string(index); }

void wipe_keeping_progress(lumo::Store& store, int new_frontier) {
  const int kept_review = store.get_int(review, 0);
  const int kept_coins = store.get_int(coins, default_coins);
  const int kept_follow = store.get_int(follow, 0);
  store.transaction([&] {
    store.delete_all();
    store.set_int(step, new_frontier);
    store.set_int(review, kept_review);
    store.set_int(coins, kept_coins);
    store.set_int(follow, kept_follow);
  });
}

}  // namespace game::saved
