/*
 * Runs the parser and the front-end choice over tables of command lines. The first test covers
 * values, refusals and defaults, the second the order in which switches and display variables
 * decide, and the third the conditions a screenshot puts on the other options. Displays are passed
 * in as plain strings, so the results do not depend on the machine's environment.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(AppOptions, ReadsTheCommandLine) {
  // `seconds` and `config` are compared only for rows with `ok` set; in a refused row they are
  // placeholders.
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::optional<double> seconds;
    std::optional<std::string> config;
  };
  const Case cases[] = {
      {{}, true, std::nullopt, std::nullopt},
      {{"--seconds", "2.5", "--config", "/tmp/a.toml"}, true, 2.5, "/tmp/a.toml"},
      {{"--seconds"}, false, std::nullopt, std::nullopt},
      {{"--seconds", "-1"}, false, std::nullopt, std::nullopt},
      {{"--seconds", "3x"}, false, std::nullopt, std::nullopt},
      {{"--verbose", "--seconds", "4"}, true, 4, std::nullopt},
      {{"--verbos"}, false, std::nullopt, std::nullopt},
      {{"--play-as-guest"}, false, std::nullopt, std::nullopt},
      {{"--play-as-guest", ""}, false, std::nullopt, std::nullopt},
      {{"--table", "CAO"}, false, std::nullopt, std::nullopt},
      {{"--play-as-guest", "Lan", "--table", "cao"}, false, std::nullopt, std::nullopt},
      {{"--play-as-guest", "Lan", "--table"}, false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    AppOptions o = ParseAppOptions(c.args);
    EXPECT_EQ(o.error.empty(), c.ok) << o.error;
    // A refused line is checked for having an error and no further, since its fields may be half
    // filled.
    if (!c.ok) continue;
    EXPECT_EQ(o.run_seconds, c.seconds);
    // The path becomes an optional string so that "not given" and "given" compare in one step with
    // the expected value.
    EXPECT_EQ(o.config_file ? std::optional<std::string>(o.config_file->string()) : std::nullopt, c.config);
  }
  EXPECT_EQ(ParseAppOptions({"--play-as-guest", "Lan"}).guest_name, "Lan");
  EXPECT_EQ(ParseAppOptions({}).guest_name, std::nullopt);
  EXPECT_TRUE(ParseAppOptions({"--verbose"}).verbose);
  EXPECT_FALSE(ParseAppOptions({}).verbose);
  EXPECT_EQ(ParseAppOptions({"--play-as-guest", "Lan", "--table", "XIDACH"}).table, "XIDACH");
  EXPECT_EQ(ParseAppOptions({"--play-as-guest", "Lan", "--table", "SLOT"}).table, "SLOT");
  EXPECT_EQ(ParseAppOptions({"--play-as-guest", "Lan"}).table, std::nullopt);
}

TEST(AppOptions, ChoosesTheFrontEnd) {
  using enum FrontEndKind;
  struct Case {
    std::vector<std::string> args;
    const char* display;
    const char* wayland;
    FrontEndKind chosen;
  };
  // Either display variable alone brings the window, empty ones count as none, and an explicit
  // switch wins in both directions: headless with two displays, a window with none.
  const Case cases[] = {
      {{}, ":1", nullptr, Window},
      {{}, nullptr, "wayland-0", Window},
      {{}, nullptr, nullptr, Headless},
      {{}, "", "", Headless},
      {{"--headless"}, ":1", "wayland-0", Headless},
      {{"--window"}, nullptr, nullptr, Window},
      {{"--window", "--window"}, nullptr, nullptr, Window},
  };
  for (const Case& c : cases) {
    AppOptions o = ParseAppOptions(c.args);
    // The choice means something only for a line that parsed, so a parse error ends the test here.
    ASSERT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(ChooseFrontEnd(o, c.display, c.wayland), c.chosen) << (c.display ? c.display : "-");
  }
  // This pair cannot be a row above, where each line has to parse.
  EXPECT_FALSE(ParseAppOptions({"--window", "--headless"}).error.empty());
}

TEST(AppOptions, AScreenshotNeedsItsSecondsAndNoWindow) {
  AppOptions shot = ParseAppOptions({"--screenshot", "/tmp/login.png", "--seconds", "3"});
  ASSERT_TRUE(shot.error.empty()) << shot.error;
  EXPECT_EQ(shot.screenshot_file, std::filesystem::path("/tmp/login.png"));
  EXPECT_EQ(ChooseFrontEnd(shot, ":1", nullptr), FrontEndKind::Headless) << "off-screen even with a display";
  // Each line breaks one rule: no --seconds, an empty file name, no value at all, and --window
  // beside a screenshot.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--screenshot", "a.png"}, {"--screenshot", "", "--seconds", "1"}, {"--screenshot"},
        {"--window", "--screenshot", "a.png", "--seconds", "1"}}) {
    EXPECT_FALSE(ParseAppOptions(args).error.empty()) << args[0] << " " << args.size();
  }
}

}  // namespace
}  // namespace velmora
