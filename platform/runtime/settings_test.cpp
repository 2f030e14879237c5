/*
 * Checks the settings from reading a single file up to the full layering of defaults, file and
 * environment. The tests write real TOML into temporary directories and pass a map in place of the
 * process environment, so the outcome does not depend on the machine's own variables. Log output
 * is captured where a warning, or its absence, is part of the behaviour. Most cases sit in tables
 * run by a loop, with SCOPED_TRACE naming the row that failed. The last test ties the built-in
 * defaults to the example file, so the two have to be changed together.
 */
#include "platform/runtime/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/log_capture.h"
#include "testing/source_root.h"
#include "testing/temp_dir.h"
#include <stdlib.h>

#include <fstream>
#include <map>
#include <stdexcept>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

using velmora::testing::LogCapture;
using velmora::testing::TempDir;

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

std::filesystem::path WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before anyone reads it. An existing file is replaced, and some tests reuse one path for
  // that reason. Binary mode keeps the line ends as written.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A hermetic environment: the developer's own VELMORA_* or XDG variables never leak in.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
  // The map moves into the returned function, so the lookup owns its data and can outlive the
  // call. A variable present with "" returns an empty string and not nullopt, just as a set but
  // empty variable does in the real lookup.
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    auto it = variables.find(std::string(name));
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

// Covers each kind of value that Flatten accepts, a nested table, a key outside any table and text
// beyond ASCII. Numbers are expected in their rewritten form: 0x1F is 16 + 15 and reads "31", and
// 1e300 reads "1e+300".
TEST(SettingsFile, FlattensTablesAndKeepsEveryValueAsText) {
  TempDir dir;
  auto path = WriteFile(dir.Path() / "s.toml", R"(
top = "level"
[gameserver]
host = "10.1.2.3"
port = 9933
negative = -5
hex = 0x1F
ratio = 0.25
huge = 1e300
on = true
off = false
empty = ""
name = "Phỏm ♠"
[web.retry]
delay_seconds = 1.5
[links]
)");
  SettingsLoadResult result = ReadSettingsFile(path);
  ASSERT_TRUE(result.Ok()) << result.error;
  // Listed in sorted order because the keys are compared below in the order Keys() returns them. A
  // new row has to go in its sorted place.
  const std::pair<const char*, const char*> expected[] = {
      {"gameserver.empty", ""},         {"gameserver.hex", "31"},
      {"gameserver.host", "10.1.2.3"},  {"gameserver.huge", "1e+300"},
      {"gameserver.name", "Phỏm ♠"},    {"gameserver.negative", "-5"},
      {"gameserver.off", "false"},      {"gameserver.on", "true"},
      {"gameserver.port", "9933"},      {"gameserver.ratio", "0.25"},
      {"top", "level"},                 {"web.retry.delay_seconds", "1.5"},
  };
  std::vector<std::string> keys;
  for (const auto& [key, text] : expected) {
    keys.push_back(key);
    EXPECT_EQ(result.settings.Get(key, "<none>"), text) << key;
  }
  // Tables themselves (and the empty [links]) are not values.
  EXPECT_THAT(result.settings.Keys(), ElementsAreArray(keys));
  // Reads the stored text back through the typed getters, which shows that the form Flatten writes
  // is one the parser accepts, the exponent with its plus sign included.
  EXPECT_EQ(result.settings.GetInt("gameserver.hex", 0), 31);
  EXPECT_EQ(result.settings.GetDouble("gameserver.huge", 0), 1e300);
  EXPECT_EQ(result.settings.GetDouble("web.retry.delay_seconds", 0), 1.5);
  EXPECT_FALSE(result.settings.GetBool("gameserver.off", true));
}

// Each way a file can fail must give an error that holds both the path and a reason, and
// LoadSettings must pass that error on unchanged.
TEST(SettingsFile, BadFilesAreErrorsNamingTheFile) {
  struct Case {
    const char* name;
    std::optional<std::string> content;  // nullopt: no file at all
    const char* reason;
  };
  // The oversized text is a valid TOML comment of 2 + 1048576 + 1 bytes, three over the limit, so
  // nothing but the size check can refuse it. The repeated key is caught by the TOML parser and
  // not by Settings, whose Set would simply overwrite.
  const Case cases[] = {
      {"missing", std::nullopt, "no such file"},
      {"invalid toml", "[gameserver]\nhost = \n", "line 2"},
      {"duplicate key", "a = 1\na = 2\n", "line 2"},
      {"array value", "[gameserver]\nhosts = [\"a\", \"b\"]\n", "'gameserver.hosts' is an array"},
      {"array of tables", "[[peers]]\nhost = \"a\"\n", "'peers' is an array"},
      {"date value", "when = 1979-05-27\n", "'when' is a date or time"},
      {"too large", "# " + std::string(1 << 20, 'x') + "\n", "larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so that the "missing" case cannot find a file left by another
    // one.
    TempDir dir;
    auto path = dir.Path() / "settings.toml";
    if (c.content) WriteFile(path, *c.content);
    SettingsLoadResult read = ReadSettingsFile(path);
    EXPECT_FALSE(read.Ok());
    EXPECT_THAT(read.error, HasSubstr(path.string()));
    EXPECT_THAT(read.error, HasSubstr(c.reason));
    // An explicit --config file that does not load is an error, never the defaults.
    SettingsLoadResult loaded = LoadSettings(path, FakeEnvironment({}));
    EXPECT_EQ(loaded.error, read.error);
  }
  TempDir dir;
  // A directory exists and so gets past the first check, but it is not something to read as text.
  EXPECT_THAT(ReadSettingsFile(dir.Path()).error, HasSubstr("not a regular file"));
}

// Runs each text through all three getters, since the same text can be valid for one type and not
// for another: "1" suits all three, "1.5" only the double and "yes" only the boolean.
TEST(SettingsValues, TypedGettersParseTheWholeTextOrFallBackWithAWarning) {
  struct Case {
    const char* text;
    std::optional<int> as_int;  // nullopt: does not parse, the fallback comes back
    std::optional<double> as_double;
    std::optional<bool> as_bool;
  };
  // 2147483647 is the largest 32-bit int, so the next number fails as int while still parsing as
  // double. "inf" and "nan" do parse as doubles and are turned down by the finite check.
  const Case cases[] = {
      {"42", 42, 42.0, std::nullopt},
      {" 42\t", 42, 42.0, std::nullopt},
      {"-3", -3, -3.0, std::nullopt},
      {"2147483647", 2147483647, 2147483647.0, std::nullopt},
      {"2147483648", std::nullopt, 2147483648.0, std::nullopt},
      {"1.5", std::nullopt, 1.5, std::nullopt},
      {"1e+300", std::nullopt, 1e300, std::nullopt},
      {"12abc", std::nullopt, std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"1", 1, 1.0, true},
      {"0", 0, 0.0, false},
      {"TRUE", std::nullopt, std::nullopt, true},
      {"Off", std::nullopt, std::nullopt, false},
      {"yes", std::nullopt, std::nullopt, true},
      {"maybe", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    Settings settings;
    settings.Set("app.value", c.text);
    LogCapture log;
    // The fallbacks 7 and 7.5 appear nowhere in the table, so a returned fallback cannot be
    // mistaken for a parsed value.
    EXPECT_EQ(settings.GetInt("app.value", 7), c.as_int.value_or(7));
    EXPECT_EQ(settings.GetDouble("app.value", 7.5), c.as_double.value_or(7.5));
    if (c.as_bool) {
      // The fallback passed is the opposite of the expected answer, so a getter that just returned
      // its fallback would fail here.
      EXPECT_EQ(settings.GetBool("app.value", !*c.as_bool), *c.as_bool);
    } else {
      EXPECT_TRUE(settings.GetBool("app.value", true));
      EXPECT_FALSE(settings.GetBool("app.value", false));
    }
    // Counts one warning for each failed call. The boolean getter is called twice when the text is
    // no boolean, hence the 2: "42" gives 0 + 0 + 2, "maybe" gives 1 + 1 + 2 and "1" gives none.
    size_t failures = !c.as_int + !c.as_double + (c.as_bool ? 0 : 2);
    EXPECT_EQ(log.Lines().size(), failures);
  }

  Settings settings;
  settings.Set("web.client_key", "s3cr3t-value");
  LogCapture log;
  EXPECT_EQ(settings.GetInt("missing.key", 5), 5);
  EXPECT_EQ(settings.Get("missing.key", "dflt"), "dflt");
  EXPECT_TRUE(log.Lines().empty()) << "an absent key is not a mistake";
  // A secret that is read as a number fails to parse, and the warning about it has to name the key
  // without showing the value.
  EXPECT_EQ(settings.GetInt("web.client_key", 5), 5);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("web.client_key"));
  EXPECT_THAT(log.Lines()[0].text, Not(HasSubstr("s3cr3t")));
}

// The rows cover both directions: a marker in the section alone does not count, case is ignored,
// and a key without a dot is judged whole. The "_id" and "_unit" names are false here because they
// are private without being secret.
TEST(SettingsSecrets, SecretKeysAreRecognisedByTheirLastPart) {
  const std::pair<const char*, bool> cases[] = {
      {"gameserver.zone_password", true}, {"web.client_key", true},
      {"portal.key", true},               {"web.digest_constant", true},
      {"social.api_secret", true},        {"session.Access_Token", true},
      {"gameserver.host", false},         {"web.base_url", false},
      {"keyring.host", false},            {"social.app_id", false},
      {"ads.banner_unit", false},         {"password", true},
  };
  for (const auto& [key, secret] : cases) EXPECT_EQ(Settings::IsSecret(key), secret) << key;
}

TEST(SettingsSecrets, DescribeForLogMasksSecretValuesWhereverTheyAppear) {
  Settings settings;
  settings.Set("gameserver.host", "10.0.0.5");
  settings.Set("gameserver.zone_password", "zone-pw-123");
  settings.Set("web.client_key", "ck-456");
  // The client key is placed inside a URL under a key that is not private itself and that sorts
  // before "web.client_key". It is masked only if the private values are gathered before the lines
  // are written.
  settings.Set("portal.base_url", "https://portal.test/api/ck-456/x");
  settings.Set("portal.key", "");
  std::string text = settings.DescribeForLog();
  // Comparing the whole text also fixes the sorted order, the absence of a newline at the end, and
  // that an empty secret is shown as empty and not as a mask.
  EXPECT_EQ(text,
            "gameserver.host = 10.0.0.5\n"
            "gameserver.zone_password = ***\n"
            "portal.base_url = https://portal.test/api/***/x\n"
            "portal.key = \n"
            "web.client_key = ***");

  std::string defaults = DefaultSettings().DescribeForLog();
  for (const std::string& key : DefaultSettings().Keys()) {
    // Only secret keys are looked at, and their defaults must not be empty: an empty value would
    // print without a mask, and the search for it in the text below would succeed anywhere.
    if (!Settings::IsSecret(key)) continue;
    EXPECT_THAT(defaults, HasSubstr(key + " = ***"));
    EXPECT_THAT(defaults, Not(HasSubstr(DefaultSettings().Get(key))));
  }
}

// Each file holds a different host, so the host that comes back tells which file was read.
TEST(SettingsLoad, FindsTheFileInTheUsersConfigDirectory) {
  TempDir dir;
  auto xdg = dir.Path() / "xdg";
  auto home = dir.Path() / "home";
  auto explicit_file = WriteFile(dir.Path() / "explicit.toml", "[gameserver]\nhost = \"explicit\"\n");
  WriteFile(xdg / "velmora/settings.toml", "[gameserver]\nhost = \"xdg\"\n");
  WriteFile(home / ".config/velmora/settings.toml", "[gameserver]\nhost = \"home\"\n");
  // This home exists but has no settings file in it, which must lead to the defaults and not to an
  // error.
  auto empty_home = dir.Path() / "empty-home";
  std::filesystem::create_directories(empty_home);

  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    bool use_explicit;
    std::string host;
  };
  const std::string default_host = DefaultSettings().Get("gameserver.host");
  const Case cases[] = {
      {"explicit wins", {{"XDG_CONFIG_HOME", xdg.string()}}, true, "explicit"},
      {"xdg", {{"XDG_CONFIG_HOME", xdg.string()}, {"HOME", home.string()}}, false, "xdg"},
      {"home", {{"HOME", home.string()}}, false, "home"},
      {"relative xdg is ignored", {{"XDG_CONFIG_HOME", "xdg"}, {"HOME", home.string()}}, false, "home"},
      {"no file: defaults", {{"HOME", empty_home.string()}}, false, default_host},
      {"no home at all: defaults", {}, false, default_host},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::filesystem::path> file;
    if (c.use_explicit) file = explicit_file;
    SettingsLoadResult result = LoadSettings(file, FakeEnvironment(c.environment));
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.settings.Get("gameserver.host"), c.host);
    // No file here uses the default host, so getting that host means no file was read, and
    // `source` must then be empty.
    EXPECT_EQ(result.source.empty(), c.host == default_host);
  }

  // A settings file that is there but broken is an error, not a silent fallback.
  WriteFile(xdg / "velmora/settings.toml", "host = \n");
  // The working file from the first part has just been overwritten with invalid text. Since it was
  // found and not given, this shows that a discovered file has to load as well.
  SettingsLoadResult broken = LoadSettings(std::nullopt, FakeEnvironment({{"XDG_CONFIG_HOME", xdg.string()}}));
  EXPECT_FALSE(broken.Ok());
  EXPECT_THAT(broken.error, HasSubstr("settings.toml"));
}

TEST(SettingsLoad, FileOverlaysDefaultsAndTheEnvironmentOverlaysBoth) {
  TempDir dir;
  auto path = WriteFile(dir.Path() / "s.toml",
                        "[gameserver]\nhost = \"file-host\"\nport = 1234\n[extra]\nflag = true\n");
  // The file sets a host, a port and a key in a section without defaults; the environment then
  // overrides one value of each origin. "extra.flag" only raises an unknown-section warning, and
  // no rule applies to the client key, so the load succeeds even with that key blanked.
  SettingsLoadResult result = LoadSettings(
      path, FakeEnvironment({{"VELMORA_GAMESERVER_PORT", "4321"},
                             {"VELMORA_MQTT_HOST", "env-mqtt"},
                             {"VELMORA_WEB_CLIENT_KEY", ""},
                             {"VELMORA_EXTRA_FLAG", "off"},
                             {"VELMORA_NOT_A_KEY", "ignored"}}));
  ASSERT_TRUE(result.Ok()) << result.error;
  const Settings& s = result.settings;
  EXPECT_EQ(s.Get("gameserver.host"), "file-host");              // file over default
  EXPECT_EQ(s.GetInt("gameserver.port", 0), 4321);               // environment over file
  EXPECT_EQ(s.Get("mqtt.host"), "env-mqtt");                     // environment over default
  EXPECT_TRUE(s.Has("web.client_key"));
  // The fallback would be returned if the empty variable had been treated as not set.
  EXPECT_EQ(s.Get("web.client_key", "unset"), "");               // set to "" still overrides
  EXPECT_FALSE(s.GetBool("extra.flag", true));                   // keys only the file knows too
  EXPECT_EQ(s.Get("gameserver.zone"), DefaultSettings().Get("gameserver.zone"));
  // VELMORA_NOT_A_KEY matches no key from the defaults or the file, so it is not looked up and
  // leaves nothing behind.
  EXPECT_FALSE(s.Has("not.a.key"));
  EXPECT_EQ(result.source, path);

  // The hyphen in the last row shows that other characters besides dots become "_" too.
  const std::pair<const char*, const char*> names[] = {
      {"gameserver.host", "VELMORA_GAMESERVER_HOST"},
      {"web.base_url", "VELMORA_WEB_BASE_URL"},
      {"links.feedback-mail", "VELMORA_LINKS_FEEDBACK_MAIL"},
  };
  for (const auto& [key, name] : names) EXPECT_EQ(EnvironmentNameFor(key), name);
}

// Values that cannot work stop the start with one line naming the file and the key; keys
// and sections nobody declares only warn.
TEST(SettingsCheck, ValuesThatCannotWorkRefuseToStartAndUnknownKeysWarn) {
  TempDir dir;
  struct Case {
    const char* toml;
    const char* error;  // "" when the settings load
  };
  // Ports are tried just outside both ends of the range, at 0 and 65536. The last two rows must
  // load: a window of 0 is a whole number and no time-out, an address may be empty, and 0.5 is a
  // valid time-out although its default is the whole number 15. For max_frame_rate the default of
  // 60 does demand a whole number, so 59.5 fails.
  const Case cases[] = {
      {"[gameserver]\nport = 0\n", "gameserver.port = \"0\" is not a port (1 to 65535)"},
      {"[gameserver]\nport = 65536\n", "gameserver.port = \"65536\" is not a port"},
      {"[mqtt]\nport = \"1883x\"\n", "mqtt.port = \"1883x\" is not a port"},
      {"[web]\ntimeout_seconds = 0\n", "web.timeout_seconds = \"0\" is not a time above 0 seconds"},
      {"[web]\ntimeout_seconds = -2.5\n", "web.timeout_seconds = \"-2.5\" is not a time above 0 seconds"},
      {"[web]\nbase_url = \"ftp://host/servicevelmora\"\n", "web.base_url = \"ftp://host/servicevelmora\" is not an http"},
      {"[web]\nbase_url = \"127.0.0.1/servicevelmora\"\n", "is not an http:// or https:// address"},
      {"[web]\nbase_url = \"https://\"\n", "is not an http:// or https:// address"},
      {"[web]\nmax_concurrent = \"four\"\n", "web.max_concurrent = \"four\" is not a whole number"},
      {"[app]\nmax_frame_rate = 59.5\n", "app.max_frame_rate = \"59.5\" is not a whole number"},
      {"[gameserver]\nport = 9934\nreconnect_window_seconds = 0\n[download]\nbase_url = \"\"\n", ""},
      {"[web]\nbase_url = \"https://api.example.com:8443/servicevelmora\"\ntimeout_seconds = 0.5\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toml);
    auto path = WriteFile(dir.Path() / "s.toml", c.toml);
    SettingsLoadResult result = LoadSettings(path, FakeEnvironment({}));
    if (c.error[0] == '\0') {
      EXPECT_TRUE(result.Ok()) << result.error;
    } else {
      EXPECT_THAT(result.error, HasSubstr(c.error));
      EXPECT_THAT(result.error, HasSubstr(path.string()));
      // The error is meant to be shown as one line, so it must not contain a line break.
      EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
  }
  // The environment is checked too.
  SettingsLoadResult env = LoadSettings(std::nullopt, FakeEnvironment({{"VELMORA_GAMESERVER_PORT", "99999"}}));
  // No file is in play, so the error has to name the variable as the place to correct the value.
  // The full text is compared because LoadSettings cuts the key out of it to find that origin.
  EXPECT_EQ(env.error, "settings: VELMORA_GAMESERVER_PORT: gameserver.port = \"99999\" is not a port (1 to 65535)");

  auto path = WriteFile(dir.Path() / "w.toml",
                        "[gameserver]\nhots = \"x\"\n[chat]\nhost = \"a\"\nport = 1\n");
  SettingsLoadResult warned = LoadSettings(path, FakeEnvironment({}));
  ASSERT_TRUE(warned.Ok()) << warned.error;
  // The warnings follow the sorted keys, so "chat" comes before "gameserver" although the file has
  // them the other way round. Both keys under [chat] share a single warning.
  EXPECT_THAT(warned.warnings, ElementsAreArray({"settings: unknown section [chat]; its keys are ignored",
                                                 "settings: unknown key 'gameserver.hots'; it is ignored"}));
  // The defaults have to satisfy their own rules, otherwise a start without any file or variable
  // would be refused.
  EXPECT_TRUE(CheckSettings(DefaultSettings()).empty());
}

// Compares in both directions: the key lists must be equal, then each value must match as text. A
// key added to the defaults therefore needs the same entry in the example file. Numbers may stand
// unquoted there, because reading turns 9933 into "9933".
TEST(SettingsLoad, ExampleFileHoldsExactlyTheBuiltInDefaults) {
  auto example = velmora::testing::SourceRoot() / "config" / "settings.example.toml";
  SettingsLoadResult read = ReadSettingsFile(example);
  ASSERT_TRUE(read.Ok()) << read.error;
  Settings defaults = DefaultSettings();
  ASSERT_EQ(read.settings.Keys(), defaults.Keys());
  for (const std::string& key : defaults.Keys()) {
    EXPECT_EQ(read.settings.Get(key), defaults.Get(key)) << key;
  }
}

}  // namespace
}  // namespace velmora
