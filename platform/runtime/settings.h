#pragma once
// The app's settings: hosts, ports, the zone password, the client key, ad and social ids,
// link addresses, time-outs. They come from a TOML file and the environment, never from
// source; the built-in defaults are dummies that only let the app start.
//
// Settings are a flat table of text values under dotted keys: TOML tables flatten to
// "section.name" ("gameserver.host"), and strings, integers, floats and booleans are all
// kept as their text. The typed getters parse that text on each call.
//
// Layers, later wins: built-in defaults, then the settings file, then the environment.
// For every key the first two layers know, the variable VELMORA_<KEY> (dots and other
// non-alphanumerics as "_", upper case: VELMORA_GAMESERVER_HOST) replaces the value when it
// is set, even to "". A variable for a key no layer knows is not looked at.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Looks up an environment variable; nullopt when it is not set. Injected so that tests
// neither read nor change the real environment.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment (getenv).
EnvironmentLookup ProcessEnvironment();

// A per-user base directory following the XDG rule: the variable `xdg_variable` when it
// holds an absolute path, else $HOME/`home_fallback`; empty when neither is usable.
// ("XDG_CONFIG_HOME", ".config") gives the settings' home, ("XDG_DATA_HOME",
// ".local/share") the data's.
std::filesystem::path UserBaseDirectory(const EnvironmentLookup& environment,
                                        std::string_view xdg_variable,
                                        std::string_view home_fallback);

class Settings {
 public:
  // The text under `key`, or `fallback` when there is none.
  std::string Get(std::string_view key, std::string_view fallback = {}) const;

  // Parsed values. Surrounding blanks are ignored; text that does not parse as a whole
  // (or an integer beyond int, a float that is not finite) gives `fallback` and a warning
  // in the log, so a mistyped setting is visible rather than silently ignored. Booleans
  // read true/false, 1/0, yes/no, on/off in any case.
  int GetInt(std::string_view key, int fallback) const;
  double GetDouble(std::string_view key, double fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;

  bool Has(std::string_view key) const;
  void Set(std::string_view key, std::string_view value);

  // Sorted.
  std::vector<std::string> Keys() const;

  // A key names a secret when its last part contains "password", "key", "secret", "token"
  // or "digest" (any case): "gameserver.zone_password", "web.client_key", "portal.key",
  // "web.digest_constant".
  static bool IsSecret(std::string_view key);
  // A key whose value stays out of the log: a secret, or an account id of a service (the
  // last part ends in "_id" or "_unit": "ads.app_id", "ads.banner_unit", "social.profile_id").
  static bool IsPrivate(std::string_view key);
  // The non-empty values of the private keys.
  std::vector<std::string> PrivateValues() const;

  // "key = value" lines, sorted by key, for the start-up log. Private values are masked,
  // and so is any private value that turns up inside another value (a key in a URL).
  std::string DescribeForLog() const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

struct SettingsLoadResult {
  Settings settings;              // meaningful only when error is empty
  std::string error;              // what went wrong, naming the file
  std::filesystem::path source;   // the file that was read; empty for built-in defaults
  std::vector<std::string> warnings;  // keys and sections no default declares

  bool Ok() const { return error.empty(); }
};

// The dummy values every key starts from; the same keys and values as
// config/settings.example.toml.
Settings DefaultSettings();

// Reads only the file, with no defaults and no environment. A missing, unreadable, too
// large or invalid file, or a value that is not a string, number or boolean (arrays,
// dates), is an error.
SettingsLoadResult ReadSettingsFile(const std::filesystem::path& path);

// Built-in defaults, overlaid by a settings file, overlaid by the environment. The file is
// `config_file` when given (--config FILE; it must load), else
// $XDG_CONFIG_HOME/velmora/settings.toml or ~/.config/velmora/settings.toml when that
// exists (it must then load too), else none. The result is checked (CheckSettings): a
// value that cannot work is an error, an unknown key or section a warning.

SettingsLoadResult LoadSettings(const std::optional<std::filesystem::path>& config_file,
                                const EnvironmentLookup& environment = ProcessEnvironment());

// What is wrong with the values, judged by what the built-in defaults declare: every key
// they declare is known, and its kind follows from its name and its default. A port (a
// name ending in "port") is a whole number from 1 to 65535; a time-out (a name holding
// "timeout") a number above 0; an address (a name ending in "url") empty or an http:// or
// https:// address with a host; any other key whose default is a number, a number. Errors
// are one line each, starting with the key: web.timeout_seconds = "0" is not ...;
// `warnings` gets the keys and sections no default declares.
std::vector<std::string> CheckSettings(const Settings& settings, std::vector<std::string>* warnings = nullptr);

// The variable that overrides `key`: "web.base_url" -> "VELMORA_WEB_BASE_URL".
std::string EnvironmentNameFor(std::string_view key);

// The settings the system reads (hosts, keys, ids): the app installs what it loaded;
// until then they are the built-in defaults. Installing them also hands their private
// values to the log, which masks them in every line.
const Settings& CurrentSettings();
void SetCurrentSettings(Settings settings);

}  // namespace velmora
