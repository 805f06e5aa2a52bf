#pragma once
// The keys of the player's saved game and the wipe that closes a solved
// frontier step. Per-step progress keys are the puzzle types' own.
#include <string>

namespace lumo {
class Store;
}

namespace game::saved {

inline constexpr const char* step = "step";          // the frontier step, default 1
inline constexpr const char* coins = "coins";        // the coin balance, default 100
inline constexpr const char* review = "review";      // 1 once the review prompt was shown
inline constexpr const char* follow = "follow";      // 1 once the follow reward was paid
inline constexpr const char* countcodes = "countcodes";  // redeemed gift codes recorded
inline constexpr const char* code = "code";          // "code" + n: the n-th recorded gift code
// Gift-code checks sent but not yet answered, with their request ids. The
// service may already have paid one, so it outlives the wipe: dropping it
// would burn the code without ever giving its coins.
inline constexpr const char* gift_pending = "gift_pending";

inline constexpr int default_step = 1;
inline constexpr int default_coins = 100;

// The frontier step, never below 1 (step 1 is open to every player).
int frontier(const lumo::Store& store);
// The stored values as the game uses them. The store is outside input (an
// old version, a hand-edited file): the frontier is taken within 1 and one
// past the last step, the balance at 0 or more. The stored values themselves
// are left as they are.
int frontier_within(const lumo::Store& store, int total_steps);
int coins_within(const lumo::Store& store);
// A key with a number: "square" + 12 -> "square12".
std::string key(const char* name, int index);

// Deletes every key and writes back "step" (the new frontier), "review",
// "coins" and "follow", in that order, and "gift_pending" where there is one,
// as one transaction: a crash in the middle leaves the store as it was
// before, never without its frontier or coins. False when it did not commit:
// nothing changed.
bool wipe_keeping_progress(lumo::Store& store, int new_frontier);

}  // namespace game::saved
