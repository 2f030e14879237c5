#pragma once
// The process-wide log: info, warning and error lines to one sink. Any thread may log;
// the sink is called under a lock, one line at a time. Tests replace the sink to capture
// lines (see testing/log_capture.h).

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Installs a sink and returns the one it replaces. An empty sink restores the default,
  // which writes "[level] text" lines to standard error.
  static LogSink SetSink(LogSink sink);
};

// Secrets never reach a log line in the clear: they are written as this mask.
inline constexpr std::string_view kSecretMask = "***";

// The mask that stands for a secret value in a log line ("" stays "").
std::string MaskSecret(std::string_view secret);

// `text` with every occurrence of each non-empty secret replaced by the mask; for lines
// such as URLs that carry a key among other parts.
std::string MaskSecretsIn(std::string_view text, std::initializer_list<std::string_view> secrets);

}  // namespace velmora
