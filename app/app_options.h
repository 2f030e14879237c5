#pragma once
// The command line of the velmora executable.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// The --table name of the lobby's slot machine, which the guest opens from the mini-game
// menu instead of pressing Play.
inline constexpr const char* kSlotMachine = "SLOT";

// Which front-end shows the client: a window, or the log of the headless one.
enum class FrontEndKind { Window, Headless };

struct AppOptions {
  std::optional<std::filesystem::path> config_file;  // --config FILE
  std::optional<double> run_seconds;                 // --seconds N: stop after N seconds
  std::optional<std::string> guest_name;             // --play-as-guest NAME
  std::optional<std::string> table;                  // --table NAME: the carousel's game the guest plays, or SLOT
  std::optional<FrontEndKind> front_end;             // --window / --headless; none: by the display
  // --screenshot FILE: no window; at the end of the run (--seconds N, which it needs) the
  // last frame is drawn off-screen into FILE as a PNG.
  std::optional<std::filesystem::path> screenshot_file;
  bool verbose = false;  // --verbose: debug lines too
  bool show_help = false;
  std::string error;  // set when the command line cannot be read
};

AppOptions ParseAppOptions(const std::vector<std::string>& args);

// The front-end asked for (the headless one for a screenshot), else the window when a display is present (DISPLAY or
// WAYLAND_DISPLAY set and not empty), else the headless one.
FrontEndKind ChooseFrontEnd(const AppOptions& options, const char* display, const char* wayland_display);

inline constexpr const char* kAppUsage =
    "usage: velmora [--config FILE] [--seconds N] [--play-as-guest NAME [--table NAME]]\n"
    "               [--window | --headless] [--verbose]\n"
    "               [--screenshot FILE --seconds N]\n"
    "  --config FILE  settings file (default: $XDG_CONFIG_HOME/velmora/settings.toml,\n"
    "                 else ~/.config/velmora/settings.toml, else built-in defaults)\n"
    "  --seconds N    stop after N seconds (default: run until a signal)\n"
    "  --play-as-guest NAME\n"
    "                 press the buttons as a player would: start as the guest NAME, press\n"
    "                 Play and play the own turns at the table (for runs without a person\n"
    "                 at the screen)\n"
    "  --table NAME   the game the guest plays: TLMN PHOM MAUBINH XITO TAIXIU CATTE CAO\n"
    "                 XIDACH XIPE (default TLMN), or SLOT: the lobby's slot machine, opened\n"
    "                 from the mini-game menu\n"
    "  --window       show the client in a window (default when a display is present)\n"
    "  --headless     no window: log what a player would see (default without a display)\n"
    "  --verbose      log the debug lines too: the settings read, each web request and its\n"
    "                 reply, the screens' inner steps\n"
    "  --screenshot FILE\n"
    "                 no window: after --seconds N, draw the screen off-screen into the PNG FILE\n";

}  // namespace velmora
