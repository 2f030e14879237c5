#include "platform/runtime/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(LogMasking, MasksEveryOccurrenceOfEachSecret) {
  EXPECT_EQ(MaskSecretsIn("/api/k3y/x/k3y", {"k3y"}), "/api/***/x/***");
  EXPECT_EQ(MaskSecretsIn("a=pw&b=tok", {"pw", "tok", ""}), "a=***&b=***");
  EXPECT_EQ(MaskSecretsIn("plain", {""}), "plain");
  EXPECT_EQ(MaskSecret(""), "");
  EXPECT_EQ(MaskSecret("hunter2"), "***");
}

TEST(LogMasking, EveryLineMasksTheGivenValuesAndUrlPasswords) {
  std::vector<std::string> lines;
  LogSink previous = Log::SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  Log::SetMaskedValues({"zone-pw-5", "", "zone-pw-55"});
  Log::Info("GET http://lan:url-pass@127.0.0.1:80/s/zone-pw-55/x and zone-pw-5");
  Log::Info("https://user@host/a:b@c http://h:8080/p ftp://a:b@c");
  Log::SetMaskedValues({});
  Log::Info("zone-pw-5");
  Log::SetSink(std::move(previous));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "GET http://lan:***@127.0.0.1:80/s/***/x and ***");
  EXPECT_EQ(lines[1], "https://user@host/a:b@c http://h:8080/p ftp://a:***@c");
  EXPECT_EQ(lines[2], "zone-pw-5");
}

TEST(LogEscaping, ControlCharactersAndBytesOutsideUtf8AreEscapedAfterMasking) {
  struct Case {
    std::string text, line;
  };
  const Case cases[] = {
      {"Xì Tố: Tiến lên – 50.000 xu ✓", "Xì Tố: Tiến lên – 50.000 xu ✓"},
      // A reply that would end the line, write a fake one and recolour the terminal.
      {"ok\r\n   12.000 [error] fake\x1b[31m red\a", "ok\\r\\n   12.000 [error] fake\\x1b[31m red\\x07"},
      {std::string("a\0b\tc\x7f" "d\x1f", 8), "a\\x00b\tc\\x7fd\\x1f"},  // a tab only spaces out
      // A lone continuation byte, a cut sequence, an overlong "/", a surrogate, a byte never in UTF-8.
      {"x\x80y", "x\\x80y"},
      {"ab\xe1\xbb", "ab\\xe1\\xbb"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80!", "\\xed\\xa0\\x80!"},
      {"\xff\xfe" "ữ", "\\xff\\xfeữ"},
  };
  std::vector<std::string> lines;
  LogSink previous = Log::SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  for (const Case& c : cases) Log::Info(c.text);
  // A secret with a control character in it is still masked whole.
  Log::SetMaskedValues({"pw\n1"});
  Log::Warning("key pw\n1\n");
  Log::SetMaskedValues({});
  Log::SetSink(std::move(previous));
  ASSERT_EQ(lines.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(lines[i], cases[i].line) << i;
  EXPECT_EQ(lines.back(), "key ***\\n");
}

TEST(LogExcerptTest, CutsLongTextsWithoutSplittingACharacter) {
  EXPECT_EQ(LogExcerpt("short", 10), "short");
  EXPECT_EQ(LogExcerpt("abcdefghijkl", 4), "abcd… (12 bytes in all)");
  // "ữ" is three bytes; a cut inside it backs off to before it.
  EXPECT_EQ(LogExcerpt("ab\xe1\xbb\xaf", 3), "ab… (5 bytes in all)");
}

TEST(LogSinkTest, TheDefaultSinkStampsEachLineWithTheSecondsSinceStart) {
  LogSink previous = Log::SetSink({});
  ::testing::internal::CaptureStderr();
  Log::Warning("w1");
  std::string written = ::testing::internal::GetCapturedStderr();
  Log::SetSink(std::move(previous));
  ASSERT_FALSE(written.empty());
  double seconds = -1;
  char level[16] = {};
  ASSERT_EQ(std::sscanf(written.c_str(), "%lf [%15[a-z]] w1", &seconds, level), 2) << written;
  EXPECT_GE(seconds, 0);
  EXPECT_STREQ(level, "warning");
}

TEST(LogSinkTest, CapturesLinesAndRestores) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  LogSink previous = Log::SetSink([&](LogLevel level, std::string_view text) {
    lines.emplace_back(level, std::string(text));
  });
  Log::Warning("w");
  Log::Error("e");
  Log::SetSink(std::move(previous));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, LogLevel::Warning);
  EXPECT_EQ(lines[1].second, "e");
}

TEST(LogLevelsTest, DebugLinesAreWrittenOnlyWhileShown) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  LogSink previous = Log::SetSink([&](LogLevel level, std::string_view text) {
    lines.emplace_back(level, std::string(text));
  });
  const bool was_shown = Log::DebugShown();
  Log::ShowDebug(false);
  Log::Debug("hidden");
  Log::Write(LogLevel::Debug, "hidden too");
  Log::Info("i");
  Log::ShowDebug(true);
  Log::Debug("shown");
  Log::ShowDebug(was_shown);
  Log::SetSink(std::move(previous));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].second, "i");
  EXPECT_EQ(lines[1], std::pair(LogLevel::Debug, std::string("shown")));
  EXPECT_EQ(LogLevelName(LogLevel::Debug), "debug");
}

}  // namespace
}  // namespace velmora
