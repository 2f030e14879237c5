/*
 * Installs a log sink that appends each line to a vector under a mutex; the query methods search
 * or copy that vector under the same mutex. The sink captures `this`, so the destructor has to put
 * the earlier sink back before the members go away.
 */
#include "testing/log_capture.h"

#include <cstdio>

namespace velmora::testing {

LogCapture::LogCapture(bool echo) : debug_was_shown_(Log::DebugShown()) {
  Log::ShowDebug(true);
  previous_ = Log::SetSink([this, echo](LogLevel level, std::string_view text) {
    if (echo) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
  Log::ShowDebug(debug_was_shown_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Counts lines, not occurrences: a line holding the needle twice adds one, and an empty needle
// matches each line.
size_t LogCapture::Count(std::string_view needle) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& l : lines_) n += l.text.find(needle) != std::string::npos;
  return n;
}

size_t LogCapture::Count(LogLevel level, std::string_view needle) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& l : lines_) n += l.level == level && l.text.find(needle) != std::string::npos;
  return n;
}

std::string LogCapture::Text() const {
  std::lock_guard lock(mutex_);
  std::string out;
  for (const auto& l : lines_) {
    out.append("[").append(LogLevelName(l.level)).append("] ").append(l.text).append("\n");
  }
  return out;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace velmora::testing
