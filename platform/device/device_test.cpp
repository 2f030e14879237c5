/*
 * Tests the device layer through the desktop and the scripted back-end: the stored id, link
 * filtering, movie completion and the plain settings. Files live in temporary directories and
 * openers are lambdas, so no program is started on the desktop. The link cases run through
 * IsOpenableLink and both back-ends, which ties the three to the same verdict.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/device/desktop_device.h"
#include "platform/device/device_id.h"
#include "platform/device/scripted_device.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace velmora {
namespace {

// regex_match has to match the whole string, so a longer text containing 32 digits does not count.
bool LooksLikeDeviceId(const std::string& id) {
  return std::regex_match(id, std::regex("[0-9a-f]{32}"));
}

TEST(DeviceIdTest, StableOnOneDataDirectoryAndDistinctAcrossThem) {
  testing::TempDir first, second;
  // The sub-directory does not exist yet, so the equal ids below also show that storing the id
  // creates it.
  DesktopDevice device(first.Path() / "nested");
  const std::string id = device.DeviceId();
  EXPECT_TRUE(LooksLikeDeviceId(id)) << id;
  // A second device on the same directory has to read the id back from disk, as nothing is shared
  // in memory.
  EXPECT_EQ(DesktopDevice(first.Path() / "nested").DeviceId(), id);
  EXPECT_EQ(LoadOrCreateDeviceId(first.Path() / "nested"), id);
  const std::string other = DesktopDevice(second.Path()).DeviceId();
  EXPECT_TRUE(LooksLikeDeviceId(other));
  EXPECT_NE(other, id);
}

TEST(DeviceIdTest, DamagedFileGetsNewIdThatThenStays) {
  const std::string valid = "00112233445566778899aabbccddeeff";
  struct Case {
    std::string contents;
    bool kept;
  };
  // Line endings after the id are tolerated. The refused cases include 31 and 33 digits, upper
  // case, a text of 32 characters with a blank inside, and one far beyond the 34 bytes the loader
  // asks for.
  const Case cases[] = {
      {valid, true},
      {valid + "\n", true},
      {valid + "\r\n", true},
      {"", false},
      {valid.substr(1), false},
      {valid + "0", false},
      {"00112233445566778899AABBCCDDEEFF", false},
      {"0011223344556677 8899aabbccddeef", false},
      {std::string(100000, 'a'), false},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    // The temporary stream closes at the end of the statement, so the contents are on disk before
    // the loader reads them.
    std::ofstream(dir.Path() / kDeviceIdFileName, std::ios::binary) << c.contents;
    testing::LogCapture log;
    const std::string id = LoadOrCreateDeviceId(dir.Path());
    SCOPED_TRACE(c.contents.substr(0, 40));
    EXPECT_TRUE(LooksLikeDeviceId(id)) << id;
    EXPECT_EQ(id == valid, c.kept);
    // The warning has to appear exactly when the file was there but its id was not kept.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "no valid id"), !c.kept);
    // A second load returns the same id, which shows that the replacement was written and not just
    // returned.
    EXPECT_EQ(LoadOrCreateDeviceId(dir.Path()), id);
  }
}

TEST(OpenLinkTest, OnlyWebMailAndSmsLinksReachTheOpener) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://play.example.com/store/apps?id=velmora", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:support@example.com?subject=1%20-%20Hi&body=Model%3A", true},
      {"sms:+84901234567?body=NAP%20100", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"  http://example.com", false},
      {"http://exa mple.com", false},
      {"http://example.com\n", false},
      {std::string("http://exa\0mple.com", 19), false},
      {"http:example.com", false},
      {"http://", false},
      {"http:///etc/passwd", false},
      {"mailto:", false},
      {"sms:", false},
      {"ftp://example.com", false},
      {"intent://scan#Intent;end", false},
      {"-http://example.com", false},
      {"httpx://example.com", false},
      {"https://" + std::string(40000, 'a') + ".com", false},
  };
  testing::TempDir dir;
  std::vector<std::string> handed_over;
  // The opener records what reaches it, so the test can tell a refusal from a URL handed on.
  DesktopDevice device(dir.Path(), [&](const std::string& url) {
    handed_over.push_back(url);
    return true;
  });
  ScriptedDevice scripted;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 60));
    EXPECT_EQ(IsOpenableLink(c.url), c.accepted);
    // A fresh capture for each case keeps a refusal logged earlier from counting here.
    testing::LogCapture log;
    handed_over.clear();
    EXPECT_EQ(device.OpenLink(c.url), c.accepted);
    // An accepted URL arrives once and unchanged; a refused one does not arrive at all.
    EXPECT_EQ(handed_over, c.accepted ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    EXPECT_EQ(log.Contains(LogLevel::Warning, "refused"), !c.accepted);
    EXPECT_EQ(scripted.OpenLink(c.url), c.accepted);
  }
  // The scripted device files each URL under exactly one of its two lists, so the sizes add up to
  // the number of cases.
  EXPECT_EQ(scripted.opened_links().size() + scripted.refused_links().size(), std::size(cases));
}

TEST(OpenLinkTest, RefusalLogNamesTheSchemeOnly) {
  testing::TempDir dir;
  DesktopDevice device(dir.Path(), [](const std::string&) { return true; });
  testing::LogCapture log;
  // The digits stand for private content: the scheme before the colon may be logged, the rest may
  // not.
  EXPECT_FALSE(device.OpenLink("tel:1900-CARD-4455-6677"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "scheme tel"));
  EXPECT_FALSE(log.Contains("4455"));
}

TEST(OpenLinkTest, FailedHandOverIsReported) {
  testing::TempDir dir;
  DesktopDevice device(dir.Path(), [](const std::string&) { return false; });
  EXPECT_FALSE(device.OpenLink("https://example.com"));
  ScriptedDevice scripted;
  scripted.set_open_succeeds(false);
  EXPECT_FALSE(scripted.OpenLink("https://example.com"));
  // The URL passed the check, so it is recorded even though the hand-over failed.
  EXPECT_EQ(scripted.opened_links(), std::vector<std::string>{"https://example.com"});
}

TEST(MovieTest, DesktopCompletesEveryMovieAtOnce) {
  testing::TempDir dir;
  std::ofstream(dir.Path() / "intro720.mp4") << "movie";
  DesktopDevice device(dir.Path());
  // The desktop does not look at the file, so a present and an absent movie behave alike.
  for (const char* name : {"intro720.mp4", "absent.mp4"}) {
    int completed = 0;
    device.PlayMovie(dir.Path() / name, [&] { ++completed; });
    EXPECT_EQ(completed, 1) << name;
  }
  device.PlayMovie(dir.Path() / "absent.mp4", nullptr);  // no completion wanted: fine
}

TEST(MovieTest, ScriptedPlaysAPresentMovieUntilCued) {
  testing::TempDir dir;
  const auto movie = dir.Path() / "intro720.mp4";
  std::ofstream(movie) << "movie";
  ScriptedDevice device;
  std::vector<std::string> completed;

  device.PlayMovie(dir.Path() / "absent.mp4", [&] { completed.push_back("absent"); });
  // The completion has already run when PlayMovie returns, and nothing is left playing.
  EXPECT_EQ(completed, std::vector<std::string>{"absent"});
  EXPECT_FALSE(device.PlayingMovie());

  device.PlayMovie(movie, [&] { completed.push_back("first"); });
  EXPECT_EQ(device.PlayingMovie(), movie);
  EXPECT_EQ(completed.size(), 1u);
  // A second movie ends the first.
  device.PlayMovie(movie, [&] { completed.push_back("second"); });
  // The first movie's completion ran inside the second PlayMovie call, while the second one still
  // waits.
  EXPECT_EQ(completed, (std::vector<std::string>{"absent", "first"}));
  EXPECT_TRUE(device.FinishMovie());
  EXPECT_EQ(completed.back(), "second");
  // With nothing playing there is no completion to run a second time.
  EXPECT_FALSE(device.FinishMovie());
  // The count includes the absent movie, since requests are recorded before the file is looked at.
  EXPECT_EQ(device.movies_requested().size(), 3u);
}

TEST(DeviceSettingsTest, QualityLevelsByIndexAndName) {
  ScriptedDevice device;
  // The order is part of the contract, because callers choose levels by index.
  EXPECT_EQ(std::vector<std::string_view>(Device::kQualityNames.begin(), Device::kQualityNames.end()),
            (std::vector<std::string_view>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}));
  EXPECT_EQ(device.QualityName(), "Good");
  struct Case {
    std::string name;
    int level;  // -1: refused, level stays
  };
  const Case cases[] = {{"Fantastic", 5}, {"Fastest", 0}, {"Beautiful", 4}, {"Ultra", -1},
                        {"fast", -1},     {"", -1},       {"Simple", 2}};
  for (const Case& c : cases) {
    // A refused name must leave the level of the case before it: "Ultra" follows "Beautiful" and
    // leaves 4.
    const int before = device.QualityIndex();
    EXPECT_EQ(device.ChooseQuality(c.name), c.level >= 0) << c.name;
    EXPECT_EQ(device.QualityIndex(), c.level >= 0 ? c.level : before) << c.name;
  }
  EXPECT_FALSE(device.ChooseQuality(-1));
  // Six names make 5 the last valid index, so 6 is the first one beyond the list.
  EXPECT_FALSE(device.ChooseQuality(6));
  EXPECT_TRUE(device.ChooseQuality(1));
  EXPECT_EQ(device.QualityName(), "Fast");
}

TEST(DeviceSettingsTest, ScreenFrameRateSleepAndQuit) {
  ScriptedDevice device;
  EXPECT_EQ(device.GetScreenSize(), (ScreenSize{640, 960, true}));
  device.SetScreenSize({720, 1280, false});
  EXPECT_EQ(device.GetScreenSize(), (ScreenSize{720, 1280, false}));
  EXPECT_EQ(device.GetScreenSleep(), ScreenSleep::SystemSetting);
  device.SetScreenSleep(ScreenSleep::Never);
  EXPECT_EQ(device.GetScreenSleep(), ScreenSleep::Never);
  device.SetFramesPerSecond(60);
  // Zero is ignored, so the 60 set just before stays.
  device.SetFramesPerSecond(0);
  EXPECT_EQ(device.FramesPerSecond(), 60);

  int handler_runs = 0;
  device.SetQuitHandler([&] { ++handler_runs; });
  EXPECT_FALSE(device.QuitRequested());
  device.RequestQuit();
  EXPECT_TRUE(device.QuitRequested());
  EXPECT_EQ(handler_runs, 1);
}

}  // namespace
}  // namespace velmora
