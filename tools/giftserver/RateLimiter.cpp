#include "tools/giftserver/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace giftserver {

int RateLimiter::wait_for(const std::string& address, std::chrono::steady_clock::time_point now) {
  if (per_minute_ <= 0) return 0;
  const double per_second = per_minute_ / 60.0;
  const auto refilled = [&](const Bucket& b) {
    return std::min<double>(per_minute_, b.tokens + std::chrono::duration<double>(now - b.at).count() * per_second);
  };
  std::lock_guard lock(mutex_);
  // Full buckets hold nothing worth keeping: the map stays the size of the
  // addresses seen in the last minute.
  if (buckets_.size() > 10000)
    std::erase_if(buckets_, [&](const auto& kv) { return refilled(kv.second) >= per_minute_; });
  Bucket& b = buckets_.try_emplace(address, Bucket{double(per_minute_), now}).first->second;
  b.tokens = refilled(b);
  b.at = now;
  if (b.tokens >= 1) {
    b.tokens -= 1;
    return 0;
  }
  return std::max(1, int(std::ceil((1 - b.tokens) / per_second)));
}

}  // namespace giftserver
