#pragma once
// Captures every log line while it lives, debug lines included (and restores the previous
// sink and whether debug lines are shown after).

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/log.h"

namespace velmora::testing {

class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  // How many lines contain `needle` (at `level`, or at any level).
  size_t Count(std::string_view needle) const;
  size_t Count(LogLevel level, std::string_view needle = "") const;
  bool Contains(std::string_view needle) const { return Count(needle) > 0; }
  bool Contains(LogLevel level, std::string_view needle) const { return Count(level, needle) > 0; }
  // Every captured line joined by newlines, for failure messages.
  std::string Text() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  LogSink previous_;
  bool debug_was_shown_ = false;
};

}  // namespace velmora::testing
