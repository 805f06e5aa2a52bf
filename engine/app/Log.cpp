/*
 * Keeps the process-wide log: write tags a line, echoes it and stores it under the mutex that the
 * readers also take.
 */
#include "engine/app/Log.h"

#include <cstdio>

namespace lumo {

namespace {
constexpr size_t kMaxLines = 10000;  // keep a long soak run from growing without end
}

Log& Log::get() {
  static Log log;
  return log;
}

void Log::write(LogLevel level, std::string_view line) {
  const char* tag = level == LogLevel::error ? "error: " : level == LogLevel::warning ? "warning: " : "";
  std::string full = std::string(tag) + std::string(line);
  std::lock_guard lock(mutex_);
  if (echo_) std::fprintf(stderr, "lumo: %s\n", full.c_str());
  // At 10000 lines the oldest 1000 go in one step, so the costly shift of the vector happens once
  // per thousand writes and not on each.
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 10);
  lines_.push_back(std::move(full));
}

std::vector<std::string> Log::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool Log::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace lumo
