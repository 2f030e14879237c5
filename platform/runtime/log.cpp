#include "platform/runtime/log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>

#include <fmt/format.h>
#include <utf8.h>

namespace velmora {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

std::atomic<bool>& DebugLines() {
  static std::atomic<bool> shown{false};
  return shown;
}

// Guarded by the sink mutex.
std::vector<std::string>& MaskedValues() {
  static std::vector<std::string> values;
  return values;
}

// The default sink's time stamps count from the first line, which the app writes at start.
double SecondsSinceStart() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void AppendEscape(unsigned char byte, std::string& out) {
  switch (byte) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    default: out += fmt::format("\\x{:02x}", byte);
  }
}

}  // namespace

std::string EscapeLogControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (at != end) {
    const char* const invalid = utf8::find_invalid(at, end);
    for (; at != invalid; ++at) {
      const auto byte = static_cast<unsigned char>(*at);
      // A tab only spaces a line out (some lines use it as a column break).
      if ((byte < 0x20 && byte != '\t') || byte == 0x7f) {
        AppendEscape(byte, out);
      } else {
        out.push_back(*at);
      }
    }
    if (at != end) AppendEscape(static_cast<unsigned char>(*at++), out);
  }
  return out;
}

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Debug && !DebugShown()) return;
  std::lock_guard lock(SinkMutex());
  std::string line = MaskUrlPasswords(text);
  for (const std::string& value : MaskedValues()) line = MaskSecretsIn(line, {value});
  line = EscapeLogControls(line);
  if (CurrentSink()) {
    CurrentSink()(level, line);
    return;
  }
  std::string out = fmt::format("{:9.3f} [{}] {}\n", SecondsSinceStart(), LogLevelName(level), line);
  std::fwrite(out.data(), 1, out.size(), stderr);
}

void Log::SetMaskedValues(std::vector<std::string> values) {
  std::erase_if(values, [](const std::string& v) { return v.empty(); });
  // Longer values first, so a secret that contains another is masked whole.
  std::sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  std::lock_guard lock(SinkMutex());
  MaskedValues() = std::move(values);
}

void Log::ShowDebug(bool shown) { DebugLines() = shown; }
bool Log::DebugShown() { return DebugLines(); }

LogSink Log::SetSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  LogSink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

std::string MaskSecret(std::string_view secret) {
  return secret.empty() ? std::string() : std::string(kSecretMask);
}

std::string MaskSecretsIn(std::string_view text, std::initializer_list<std::string_view> secrets) {
  std::string out(text);
  for (std::string_view secret : secrets) {
    if (secret.empty()) continue;
    for (size_t at = out.find(secret); at != std::string::npos;
         at = out.find(secret, at + kSecretMask.size())) {
      out.replace(at, secret.size(), kSecretMask);
    }
  }
  return out;
}

std::string MaskUrlPasswords(std::string_view text) {
  std::string out(text);
  constexpr std::string_view kSchemeEnd = "://";
  for (size_t scheme = out.find(kSchemeEnd); scheme != std::string::npos; scheme = out.find(kSchemeEnd, scheme + 1)) {
    const size_t user = scheme + kSchemeEnd.size();
    // The user part ends at the first "@" before the host's end.
    const size_t end = out.find_first_of("/?# \t\r\n\"'<>", user);
    const size_t at = out.rfind('@', end == std::string::npos ? std::string::npos : end);
    if (at == std::string::npos || at < user) continue;
    const size_t colon = out.find(':', user);
    if (colon == std::string::npos || colon >= at || colon + 1 == at) continue;
    out.replace(colon + 1, at - colon - 1, kSecretMask);
  }
  return out;
}

std::string LogExcerpt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  size_t cut = limit;
  // Back off continuation bytes so a multi-byte character is not split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("{}… ({} bytes in all)", text.substr(0, cut), text.size());
}

}  // namespace velmora
