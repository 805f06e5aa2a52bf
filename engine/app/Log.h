#pragma once
// The debug log: every line goes to standard error (unless muted) and into a
// buffer that tests and the script runner read back.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

enum class LogLevel { info, warning, error };

class Log {
 public:
  static Log& get();

  void write(LogLevel level, std::string_view line);
  std::vector<std::string> lines() const;
  bool contains(std::string_view text) const;
  void clear();
  // Standard error echo; tests turn it off to keep their output readable.
  void set_echo(bool echo) { echo_ = echo; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  bool echo_ = true;
};

inline void log_info(std::string_view line) { Log::get().write(LogLevel::info, line); }
inline void log_warning(std::string_view line) { Log::get().write(LogLevel::warning, line); }
inline void log_error(std::string_view line) { Log::get().write(LogLevel::error, line); }

}  // namespace lumo
