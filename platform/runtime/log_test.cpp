#include "platform/runtime/log.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(LogMasking, MasksEveryOccurrenceOfEachSecret) {
  EXPECT_EQ(MaskSecretsIn("/api/k3y/x/k3y", {"k3y"}), "/api/***/x/***");
  EXPECT_EQ(MaskSecretsIn("a=pw&b=tok", {"pw", "tok", ""}), "a=***&b=***");
  EXPECT_EQ(MaskSecretsIn("plain", {""}), "plain");
  EXPECT_EQ(MaskSecret(""), "");
  EXPECT_EQ(MaskSecret("hunter2"), "***");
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

}  // namespace
}  // namespace velmora
