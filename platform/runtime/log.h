#pragma once
// The process-wide log: debug, info, warning and error lines to one sink. Any thread may
// log; the sink is called under a lock, one line at a time. Tests replace the sink to
// capture lines (see testing/log_capture.h).
//
// Debug lines (what helps a developer and says nothing to a user: a reply's text, the
// settings read, a screen's inner steps) are dropped unless shown (ShowDebug: the app's
// --verbose); the other levels are always written.
//
// Before a line reaches any sink, every value given to SetMaskedValues and the password of
// any URL in it ("scheme://user:password@host") are replaced by the mask, so no secret is
// written in the clear whichever code wrote the line. After the masking, control characters
// and bytes that are not UTF-8 are written as escapes (EscapeLogControls), so text from
// outside (a reply, a name, a chat line) can neither write a line of its own nor send a
// terminal control.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Whether debug lines reach the sink; off at start.
  static void ShowDebug(bool shown);
  static bool DebugShown();

  // Installs a sink and returns the one it replaces. An empty sink restores the default,
  // which writes "<seconds since start> [level] text" lines to standard error.
  static LogSink SetSink(LogSink sink);

  // The values masked in every line from now on, replacing the earlier set; empty values
  // are ignored.
  static void SetMaskedValues(std::vector<std::string> values);
};

// Secrets never reach a log line in the clear: they are written as this mask.
inline constexpr std::string_view kSecretMask = "***";

// The mask that stands for a secret value in a log line ("" stays "").
std::string MaskSecret(std::string_view secret);

// `text` with every occurrence of each non-empty secret replaced by the mask; for lines
// such as URLs that carry a key among other parts.
std::string MaskSecretsIn(std::string_view text, std::initializer_list<std::string_view> secrets);

// `text` with the password of each URL's user part ("http://user:password@host") masked.
std::string MaskUrlPasswords(std::string_view text);

// `text` with each C0 control character but the tab, DEL and each byte outside valid UTF-8
// written as an escape ("\n", "\r", else "\xNN"); valid UTF-8 stays as it is.
std::string EscapeLogControls(std::string_view text);

// How much of a long text (a reply body) a log line shows.
inline constexpr std::size_t kLogExcerptBytes = 2048;

// `text` when it is at most `limit` bytes; else its first `limit` bytes (not cutting a
// UTF-8 sequence) and a note of the whole size.
std::string LogExcerpt(std::string_view text, std::size_t limit = kLogExcerptBytes);

}  // namespace velmora
