/*
 * Builds one flat table of text settings from three layers and keeps the installed copy for the
 * process. LoadSettings starts from the built-in defaults, sets the flattened TOML values over
 * them, then asks the environment about each key it holds by then. Only the finished table is
 * checked, so a later layer can replace a bad value from an earlier one. Numbers and booleans stay
 * text until a typed getter or CheckSettings parses them, both through the same helpers. The
 * loaded result takes effect once it is passed to SetCurrentSettings, which gives the private
 * values to the log before it replaces the shared table.
 */
#include "platform/runtime/settings.h"

#include <fmt/format.h>

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

// A settings file is a page of text; anything larger is not one.
constexpr std::uintmax_t kMaxSettingsFileBytes = 1 << 20;

// Keep in step with config/settings.example.toml (a test compares the two).
constexpr std::pair<std::string_view, std::string_view> kDefaults[] = {
    {"gameserver.host", "127.0.0.1"},
    {"gameserver.port", "9933"},
    {"gameserver.zone", "GameExtension"},
    {"gameserver.zone_password", "dummy-zone-password"},
    {"gameserver.reconnect_window_seconds", "30"},
    {"gameserver.keepalive_interval_seconds", "5"},
    {"gameserver.keepalive_timeout_seconds", "15"},
    {"app.platform", "android"},
    {"app.game_version", "1"},
    {"web.base_url", "http://127.0.0.1:8080/servicevelmora"},
    {"web.client_key", "dummy-client-key"},
    {"web.digest_constant", "dummy-digest-constant"},
    {"web.timeout_seconds", "15"},
    {"web.max_concurrent", "4"},
    {"slot.report_timeout_seconds", "20"},
    {"download.base_url", "http://127.0.0.1:8080/download"},
    {"mqtt.host", "127.0.0.1"},
    {"mqtt.port", "1883"},
    {"portal.base_url", "http://127.0.0.1:8080/portal"},
    {"portal.key", "dummy-portal-key"},
    {"social.app_id", "dummy-social-app"},
    {"social.profile_id", "dummy-social-profile"},
    {"social.profile_name", "velmora"},
    {"social.app_request_title", "velmora"},
    {"ads.app_id", "dummy-ads-app"},
    {"ads.interstitial_unit", "dummy-interstitial-unit"},
    {"ads.rewarded_unit", "dummy-rewarded-unit"},
    {"ads.banner_unit", "dummy-banner-unit"},
    {"links.fanpage", "https://example.com/velmora"},
    {"links.fanpage_short", "example.com/velmora"},
    {"links.paypal", "https://example.com"},
    {"links.rate", "https://example.com/velmora/rate"},
    {"links.feedback_mail", "feedback@example.com"},
    {"links.support_mail", "support@example.com"},
    {"topup.base_url", "http://127.0.0.1:8080/topup"},
    {"download.menu_version", "1"},
    {"download.game_version", "1003"},
    {"app.max_frame_rate", "60"},
    {"app.data_dir", ""},  // empty: the default data directory
    {"app.asset_root", ""},  // empty: found from the executable's folder
};

// Looked for anywhere inside the lower-cased last part of a key, so an entry has to be lower case
// to match. "key" is found in "client_key" but would also be found in a name like "keyboard". An
// entry added here changes what IsSecret, IsPrivate and the log masking cover.
constexpr std::array<std::string_view, 5> kSecretMarkers{"password", "key", "secret", "token",
                                                          "digest"};

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, and bytes of UTF-8 text can be
  // negative where char is signed, hence the cast to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The result points into `text` and is valid only as long as that text is. For " 42\t" the first
// non-blank is at 1 and the last at 2, so two characters from 1 are returned; text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The text must be used up to its end. std::from_chars skips no blanks, so they are trimmed first,
// and it stops quietly at the first character that does not fit: "12abc" leaves `end` at the "a"
// and "0x10" leaves it at the "x", and both are refused. A value beyond the range of Number, such
// as 2147483648 for int, comes back as an error code.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The whole trimmed word has to match, so "2" or "maybe" gives nullopt, which callers can tell
// apart from a parsed false.
std::optional<bool> ParseBool(std::string_view text) {
  std::string word = Lower(Trim(text));
  if (word == "true" || word == "1" || word == "yes" || word == "on") return true;
  if (word == "false" || word == "0" || word == "no" || word == "off") return false;
  return std::nullopt;
}

// Supplies the words after "is" in Flatten's error, so each answer carries its own article. Tables
// and plain values are handled in Flatten before this is called.
std::string TypeDescription(toml::node_type type) {
  switch (type) {
    case toml::node_type::array: return "an array";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time: return "a date or time";
    default: return "not a plain value";
  }
}

// Adds the values of `table` under `prefix`; returns what was wrong, or "".
std::string Flatten(const toml::table& table, const std::string& prefix, Settings& out) {
  for (auto&& [name, node] : table) {
    // At the top level there is no prefix and so no leading dot. Deeper levels pass their full key
    // down: the table [web.retry] with delay_seconds ends up as "web.retry.delay_seconds".
    std::string key = prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
    if (const toml::table* inner = node.as_table()) {
      // The first value that cannot be kept ends the whole walk, and its error passes up
      // unchanged. Values set before that stay in `out`, which is why the caller must drop the
      // settings when there is an error.
      if (std::string error = Flatten(*inner, key, out); !error.empty()) return error;
    } else if (const auto* text = node.as_string()) {
      out.Set(key, text->get());
    } else if (const auto* integer = node.as_integer()) {
      // The number is written out anew, not copied from the file, so 0x1F is stored as "31", a
      // form that ParseNumber can read back.
      out.Set(key, fmt::format("{}", integer->get()));
    } else if (const auto* real = node.as_floating_point()) {
      out.Set(key, fmt::format("{}", real->get()));
    } else if (const auto* flag = node.as_boolean()) {
      out.Set(key, flag->get() ? "true" : "false");
    } else {
      return fmt::format("line {}: '{}' is {}; settings hold only strings, numbers and booleans",
                         node.source().begin.line, key, TypeDescription(node.type()));
    }
  }
  return {};
}

// `kind` is fitted in after "is not", so it needs its article, as in "an integer". The fallback
// comes as text so that one function serves all three typed getters.
void WarnUnparsed(std::string_view key, std::string_view value, std::string_view kind,
                  std::string_view fallback) {
  std::string shown = Settings::IsSecret(key) ? MaskSecret(value) : std::string(value);
  Log::Warning(fmt::format("settings: {} = \"{}\" is not {}; using {}", key, shown, kind, fallback));
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // std::getenv needs a terminated string, which a string_view does not promise, so the name is
    // copied. The value is copied as well, since later changes to the environment may invalidate
    // the pointer.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::filesystem::path UserBaseDirectory(const EnvironmentLookup& environment,
                                        std::string_view xdg_variable,
                                        std::string_view home_fallback) {
  // The XDG rule: a relative value is invalid and must be ignored.
  if (std::optional<std::string> xdg = environment(xdg_variable)) {
    std::filesystem::path path(*xdg);
    if (path.is_absolute()) return path;
  }
  // Reached when the XDG variable is unset, empty or relative; an empty path is not absolute. HOME
  // has to be absolute too. The returned directory is not checked for existence, so the caller
  // does that.
  if (std::optional<std::string> home = environment("HOME")) {
    std::filesystem::path path(*home);
    if (path.is_absolute()) return path / home_fallback;
  }
  return {};
}

// The fallback stands in only for an absent key. A key stored with "" returns "", which is how an
// empty environment variable can blank out a default.
std::string Settings::Get(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

int Settings::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  // An absent key gives the fallback without a warning; only text that is present but does not
  // parse is reported. Since the text is parsed on each call, that warning is repeated on each
  // call too.
  if (it == values_.end()) return fallback;
  if (std::optional<int> value = ParseNumber<int>(it->second)) return *value;
  WarnUnparsed(key, it->second, "an integer", fmt::format("{}", fallback));
  return fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  std::optional<double> value = ParseNumber<double>(it->second);
  // std::from_chars accepts "inf" and "nan" as doubles, so parsing alone does not rule them out.
  if (value && std::isfinite(*value)) return *value;
  WarnUnparsed(key, it->second, "a finite number", fmt::format("{}", fallback));
  return fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (std::optional<bool> value = ParseBool(it->second)) return *value;
  WarnUnparsed(key, it->second, "a boolean", fallback ? "true" : "false");
  return fallback;
}

bool Settings::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::Set(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else {
    it->second = value;
  }
}

// Returns copies, so a caller may call Set while it walks the list, as LoadSettings does.
std::vector<std::string> Settings::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

bool Settings::IsSecret(std::string_view key) {
  // Only the part after the last dot counts, so "keyring.host" is no secret despite its section. A
  // key without a dot is judged as a whole.
  size_t dot = key.rfind('.');
  std::string last = Lower(dot == std::string_view::npos ? key : key.substr(dot + 1));
  return std::any_of(kSecretMarkers.begin(), kSecretMarkers.end(), [&](std::string_view marker) {
    return last.find(marker) != std::string::npos;
  });
}

bool Settings::IsPrivate(std::string_view key) {
  if (IsSecret(key)) return true;
  size_t dot = key.rfind('.');
  std::string last = Lower(dot == std::string_view::npos ? key : key.substr(dot + 1));
  // The underscore is part of the match: "app_id" is private, while a name that merely ends in
  // "id", such as "grid", is not.
  return last.ends_with("_id") || last.ends_with("_unit");
}

std::vector<std::string> Settings::PrivateValues() const {
  std::vector<std::string> values;
  for (const auto& [key, value] : values_) {
    // Empty values are left out because these strings are searched for in other text, and an empty
    // string occurs in every text.
    if (IsPrivate(key) && !value.empty()) values.push_back(value);
  }
  return values;
}

std::string Settings::DescribeForLog() const {
  // Collected before the first line is written, because a private value can turn up in a key that
  // sorts ahead of its own: "portal.base_url" may hold the value of "web.client_key".
  const std::vector<std::string> secrets = PrivateValues();
  std::string out;
  for (const auto& [key, value] : values_) {
    std::string shown;
    if (IsPrivate(key)) {
      shown = MaskSecret(value);
    } else {
      shown = MaskUrlPasswords(value);
      for (const std::string& secret : secrets) shown = MaskSecretsIn(shown, {secret});
    }
    if (!out.empty()) out += '\n';
    out += fmt::format("{} = {}", key, shown);
  }
  return out;
}

Settings DefaultSettings() {
  Settings settings;
  for (const auto& [key, value] : kDefaults) settings.Set(key, value);
  return settings;
}

SettingsLoadResult ReadSettingsFile(const std::filesystem::path& path) {
  SettingsLoadResult result;
  result.source = path;
  // Each failure goes through here, so the error starts with the path in the same form. `source`
  // is set beforehand and is therefore filled in on failure as well.
  auto fail = [&](std::string_view why) {
    result.error = fmt::format("settings: {}: {}", path.string(), why);
    return result;
  };
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return fail("no such file");
  if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return fail(ec.message());
  // Checked before reading, so an oversized file is not pulled into memory. Exactly 1048576 bytes
  // still pass.
  if (size > kMaxSettingsFileBytes) return fail("larger than 1 MiB");
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return fail("cannot be opened");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail("cannot be read");
  try {
    // toml::parse reports bad syntax, a repeated key included, by throwing. The handler below
    // turns that into an ordinary error result with line and column.
    toml::table table = toml::parse(text, path.string());
    if (std::string error = Flatten(table, "", result.settings); !error.empty()) return fail(error);
  } catch (const toml::parse_error& error) {
    return fail(fmt::format("line {}, column {}: {}", error.source().begin.line,
                            error.source().begin.column, error.description()));
  }
  return result;
}

SettingsLoadResult LoadSettings(const std::optional<std::filesystem::path>& config_file,
                                const EnvironmentLookup& environment) {
  SettingsLoadResult result;
  result.settings = DefaultSettings();
  std::optional<std::filesystem::path> file = config_file;
  if (!file) {
    std::filesystem::path base = UserBaseDirectory(environment, "XDG_CONFIG_HOME", ".config");
    std::error_code ec;
    // Without the check for an empty base the path would be relative, and a file in the working
    // directory would be picked up. A file found here is optional, while one given by the caller
    // skips this test, so its absence becomes an error in ReadSettingsFile.
    if (!base.empty() && std::filesystem::exists(base / "velmora" / "settings.toml", ec)) {
      file = base / "velmora" / "settings.toml";
    }
  }
  if (file) {
    SettingsLoadResult read = ReadSettingsFile(*file);
    // The failed result is returned as it is, without defaults merged in, so a broken file cannot
    // pass for a working configuration.
    if (!read.Ok()) return read;
    for (const std::string& key : read.settings.Keys()) result.settings.Set(key, read.settings.Get(key));
    result.source = *file;
  }
  std::vector<std::string> from_environment;
  // The environment is asked key by key and not listed, so the keys must already include those
  // from the file. That lets VELMORA_EXTRA_FLAG override "extra.flag" when the file declares it.
  for (const std::string& key : result.settings.Keys()) {
    if (std::optional<std::string> value = environment(EnvironmentNameFor(key))) {
      result.settings.Set(key, *value);
      from_environment.push_back(key);
    }
  }
  // Runs after all layers: a port of 0 in the file is no error when the environment replaces it
  // with 4321.
  std::vector<std::string> errors = CheckSettings(result.settings, &result.warnings);
  if (!errors.empty()) {
    // The first mistake, in the same one-line form as a file that does not parse, naming
    // where the value came from.
    const std::string& error = errors.front();
    // Relies on CheckSettings starting each error with the key and " = ": from gameserver.port =
    // "99999" is not a port, this takes "gameserver.port". Change both together.
    const std::string key = error.substr(0, error.find(" = "));
    std::string origin = "built-in defaults";
    // The environment is tried first because its value replaced the one from the file, so the file
    // must not be blamed for it.
    if (std::find(from_environment.begin(), from_environment.end(), key) != from_environment.end()) {
      origin = EnvironmentNameFor(key);
    } else if (!result.source.empty()) {
      origin = result.source.string();
    }
    result.error = fmt::format("settings: {}: {}", origin, error);
  }
  return result;
}

std::vector<std::string> CheckSettings(const Settings& settings, std::vector<std::string>* warnings) {
  std::vector<std::string> errors;
  const Settings defaults = DefaultSettings();
  // Without a dot, find gives npos and substr returns the whole key, so an unknown top-level key
  // is treated as a section of its own.
  auto section_of = [](std::string_view key) { return key.substr(0, key.find('.')); };
  std::vector<std::string> unknown_sections;
  for (const std::string& key : settings.Keys()) {
    if (!defaults.Has(key)) {
      if (warnings == nullptr) continue;
      std::string section(section_of(key));
      bool known_section = false;
      for (const std::string& known : defaults.Keys()) known_section |= section_of(known) == section;
      if (known_section) {
        warnings->push_back(fmt::format("settings: unknown key '{}'; it is ignored", key));
      } else if (std::find(unknown_sections.begin(), unknown_sections.end(), section) == unknown_sections.end()) {
        unknown_sections.push_back(section);
        warnings->push_back(fmt::format("settings: unknown section [{}]; its keys are ignored", section));
      }
      continue;
    }
    const std::string value = settings.Get(key);
    const std::string shown = Settings::IsPrivate(key) ? MaskSecret(value) : value;
    const size_t dot = key.rfind('.');
    const std::string name = Lower(dot == std::string::npos ? key : key.substr(dot + 1));
    const std::string declared = defaults.Get(key);
    auto fail = [&](std::string_view what) {
      errors.push_back(fmt::format("{} = \"{}\" is not {}", key, shown, what));
    };
    // The order of the branches matters. Names are tried before the default's type, because
    // "timeout_seconds" with its default of 15 would otherwise need a whole number, and 0.5 would
    // be refused.
    if (name.ends_with("port")) {
      std::optional<int> port = ParseNumber<int>(value);
      if (!port || *port < 1 || *port > 65535) fail("a port (1 to 65535)");
    } else if (name.find("timeout") != std::string::npos) {
      std::optional<double> seconds = ParseNumber<double>(value);
      if (!seconds || !std::isfinite(*seconds) || *seconds <= 0) fail("a time above 0 seconds");
    } else if (name.ends_with("url")) {
      std::string_view rest = value;
      bool web = rest.starts_with("http://") || rest.starts_with("https://");
      if (web) rest.remove_prefix(rest.find("//") + 2);
      if (!value.empty() && (!web || rest.empty() || rest.front() == '/')) fail("an http:// or https:// address");
    } else if (ParseNumber<long long>(declared)) {
      // The default only has to be an integer, but the value must fit int, the type GetInt reads.
      // Zero and negative numbers pass here.
      if (!ParseNumber<int>(value)) fail("a whole number");
    } else if (ParseNumber<double>(declared)) {
      std::optional<double> number = ParseNumber<double>(value);
      if (!number || !std::isfinite(*number)) fail("a number");
    }
  }
  return errors;
}

std::string EnvironmentNameFor(std::string_view key) {
  std::string name = "VELMORA_";
  for (char c : key) {
    unsigned char byte = static_cast<unsigned char>(c);
    // Different keys can give the same name, since a dot and an underscore both become "_". A name
    // cannot be turned back into a key, so lookups go from key to name.
    name += std::isalnum(byte) ? static_cast<char>(std::toupper(byte)) : '_';
  }
  return name;
}

}  // namespace velmora

namespace velmora {
namespace {

Settings& CurrentSettingsSlot() {
  // Built on the first call, so code that runs during static initialisation can already read the
  // defaults.
  static Settings settings = DefaultSettings();
  return settings;
}

}  // namespace

const Settings& CurrentSettings() { return CurrentSettingsSlot(); }

// The private values must be taken before the move empties `settings`, and the log has them before
// the new values can be read. The table is assigned in place, so a reference from an earlier
// CurrentSettings call then shows the new contents.
void SetCurrentSettings(Settings settings) {
  Log::SetMaskedValues(settings.PrivateValues());
  CurrentSettingsSlot() = std::move(settings);
}

}  // namespace velmora
