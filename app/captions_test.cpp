/*
 * Checks the caption table twice: on a small text written here, for fallbacks and rejected rows,
 * and on the real file of the source tree, for being free of problems and following the hub's
 * language.
 */
#include "app/captions.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/small_file.h"
#include "testing/source_root.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

TEST(CaptionTable, ACaptionInEachLanguageFallsBackToEnglishThenToVietnamese) {
  std::vector<std::string> problems;
  // The rows cover a full entry, one without Khmer, one with Vietnamese alone and a CRLF end, an
  // empty line, an escaped line break, a repeated name, a missing name and a missing caption.
  const CaptionTable table = CaptionTable::Parse(
      "# name\tVietnamese\tEnglish\tKhmer\n"
      "BtnOK\tĐồng ý\tOK\tយល់ព្រម\n"
      "BtnChat\tTrò chuyện\tChat\n"
      "Cherry\tAnh đào\r\n"
      "\n"
      "BtnNote\tDòng một\\nDòng hai\n"
      "BtnOK\tKhác\n"
      "\tkhông tên\n"
      "NoText\n",
      &problems);
  struct Case {
    const char* name;
    const std::string& language;
    const char* caption;
  };
  for (const Case& c : {Case{"BtnOK", HudMessage::VNL, "Đồng ý"}, Case{"BtnOK", HudMessage::ENL, "OK"},
                        Case{"BtnOK", HudMessage::KHL, "យល់ព្រម"}, Case{"BtnChat", HudMessage::KHL, "Chat"},
                        Case{"Cherry", HudMessage::ENL, "Anh đào"}, Case{"Cherry", HudMessage::KHL, "Anh đào"},
                        Case{"BtnNote", HudMessage::VNL, "Dòng một\nDòng hai"}, Case{"Missing", HudMessage::VNL, ""}}) {
    EXPECT_EQ(table.For(c.name, c.language), c.caption) << c.name << " in " << c.language;
  }
  // BtnOK, BtnChat, Cherry and BtnNote remain.
  EXPECT_EQ(table.size(), 4u);
  // The name given twice keeps its first row; rows without a name or a caption are left out.
  EXPECT_EQ(problems.size(), 3u);
}

TEST(CaptionTable, TheScreensTableReadsWithoutAProblemAndTheLookupFollowsTheLanguage) {
  const std::optional<std::string> text = ReadSmallFile(testing::SourceRoot() / "assets" / kCaptionFile, 1 << 20);
  ASSERT_TRUE(text);
  std::vector<std::string> problems;
  auto table = std::make_shared<CaptionTable>(CaptionTable::Parse(*text, &problems));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_GT(table->size(), 50u);
  const CaptionLookup lookup = ScreenCaptions(table);
  // The language is a global shared with other code, so it is put back at the end.
  const std::string language = HudMessage::Language;
  HudMessage::Language = HudMessage::VNL;
  EXPECT_EQ(lookup("BtnOK"), "Đồng ý");
  HudMessage::Language = HudMessage::ENL;
  EXPECT_EQ(lookup("BtnOK"), "OK");
  HudMessage::Language = language;
}

}  // namespace
}  // namespace velmora
