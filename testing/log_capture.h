#pragma once
// Captures the process log for the life of the object, then restores the previous sink.

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/log.h"

namespace velmora {

class LogCapture {
 public:
  LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(level, std::string(text));
    });
  }
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::pair<LogLevel, std::string>> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

  // Whether some line of `level` contains `part`.
  bool Contains(LogLevel level, std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (const auto& [line_level, text] : lines_) {
      if (line_level == level && text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Whether any line at all contains `part` (for checking that a secret never shows).
  bool AnyContains(std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
      if (line.second.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
  LogSink previous_;
};

}  // namespace velmora
