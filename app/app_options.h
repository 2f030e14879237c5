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
  std::optional<std::string> guest_name;             // --play-as-guest NAME
  bool show_help = false;
  std::string error;  // set when the command line cannot be read
};

AppOptions ParseAppOptions(const std::vector<std::string>& args);

inline constexpr const char* kAppUsage =
    "usage: velmora [--config FILE] [--seconds N] [--play-as-guest NAME]\n"
    "  --config FILE  settings file (default: $XDG_CONFIG_HOME/velmora/settings.toml,\n"
    "                 else ~/.config/velmora/settings.toml, else built-in defaults)\n"
    "  --seconds N    stop after N seconds (default: run until a signal)\n"
    "  --play-as-guest NAME\n"
    "                 press the buttons as a player would: start as the guest NAME, press\n"
    "                 Play and wait for a seat (for runs without a person at the screen)\n";

}  // namespace velmora
