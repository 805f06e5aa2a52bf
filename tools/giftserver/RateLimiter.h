#pragma once
// Checks a minute per client address, as a bucket that refills evenly: a
// player typing a few codes never waits, a script guessing codes does.
#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace giftserver {

class RateLimiter {
 public:
  // per_minute 0: no limit.
  explicit RateLimiter(int per_minute) : per_minute_(per_minute) {}
  // 0 when the check may go ahead, else the whole seconds until it may.
  int wait_for(const std::string& address, std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point at;
  };
  const int per_minute_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

}  // namespace giftserver
