#pragma once
// The command line of the velmora executable.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct AppOptions {
  std::optional<std::filesystem::path> config_file;  // --config FILE
  std::optional<double> run_seconds;                 // --seconds N: stop after N seconds
  bool show_help = false;
  std::string error;  // set when the command line cannot be read
};

AppOptions ParseAppOptions(const std::vector<std::string>& args);

inline constexpr const char* kAppUsage =
    "usage: velmora [--config FILE] [--seconds N]\n"
    "  --config FILE  settings file (default: $XDG_CONFIG_HOME/velmora/settings.toml,\n"
    "                 else ~/.config/velmora/settings.toml, else built-in defaults)\n"
    "  --seconds N    stop after N seconds (default: run until a signal)\n";

}  // namespace velmora
