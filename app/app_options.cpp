/*
 * Turns the command line into an AppOptions and picks the front-end from it. Parsing walks the
 * arguments once and stops at the first one it cannot accept, with the reason in `error`. Rules
 * that tie two options together wait until the loop is over, so options may come in any order.
 * When `error` is set, the other fields hold whatever was read up to then.
 */
#include "app/app_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "home/home_panels_builder.h"
#include <cmath>

namespace velmora {

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.show_help = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--window" || arg == "--headless") {
      FrontEndKind kind = arg == "--window" ? FrontEndKind::Window : FrontEndKind::Headless;
      // Repeating a switch is accepted and only the opposite one is refused: "--window --window"
      // passes, "--window --headless" does not.
      if (options.front_end && *options.front_end != kind) {
        options.error = "--window and --headless exclude each other";
        return options;
      }
      options.front_end = kind;
    } else if (arg == "--config" || arg == "--seconds" || arg == "--play-as-guest" || arg == "--screenshot" ||
               arg == "--table") {
      // The next argument is taken as the value whatever it looks like: "--config --verbose" names
      // a file "--verbose" and leaves the verbose flag off.
      if (i + 1 >= args.size()) {
        options.error = arg + " needs a value";
        return options;
      }
      const std::string& value = args[++i];
      if (arg == "--config") {
        options.config_file = value;
        continue;
      }
      if (arg == "--screenshot") {
        if (value.empty()) {
          options.error = "--screenshot needs a file name";
          return options;
        }
        options.screenshot_file = value;
        continue;
      }
      if (arg == "--table") {
        // Names must match exactly, case included, so "cao" is refused where "CAO" is taken.
        if (value != kSlotMachine &&
            std::find(std::begin(kCarouselItems), std::end(kCarouselItems), value) == std::end(kCarouselItems)) {
          options.error = "--table takes a game of the carousel (";
          for (const char* item : kCarouselItems) options.error += std::string(item == kCarouselItems[0] ? "" : " ") + item;
          options.error += std::string(") or ") + kSlotMachine + ", not '" + value + "'";
          return options;
        }
        options.table = value;
        continue;
      }
      if (arg == "--play-as-guest") {
        if (value.empty()) {
          options.error = "--play-as-guest needs a name";
          return options;
        }
        options.guest_name = value;
        continue;
      }
      double seconds = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      // from_chars stops at the first character it cannot use, so the end must be checked as well:
      // "3x" reads as 3 with `end` on the "x". It also accepts "inf" and "nan", which isfinite
      // turns away. Zero passes.
      if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) || seconds < 0) {
        options.error = "--seconds takes a number of seconds, not '" + value + "'";
        return options;
      }
      options.run_seconds = seconds;
    } else {
      options.error = "unknown argument '" + arg + "'";
      return options;
    }
  }
  if (options.table && !options.guest_name) {
    options.error = "--table needs --play-as-guest NAME: the guest plays it";
  } else if (options.screenshot_file && !options.run_seconds) {
    options.error = "--screenshot needs --seconds N: the frame drawn is the last one";
  } else if (options.screenshot_file && options.front_end == FrontEndKind::Window) {
    options.error = "--screenshot draws off-screen and excludes --window";
  }
  return options;
}

FrontEndKind ChooseFrontEnd(const AppOptions& options, const char* display, const char* wayland_display) {
  // A screenshot decides before the display is looked at, so a desktop session still gets no
  // window.
  if (options.screenshot_file) return FrontEndKind::Headless;
  if (options.front_end) return *options.front_end;
  // A variable that is set but empty counts as absent.
  auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  return set(display) || set(wayland_display) ? FrontEndKind::Window : FrontEndKind::Headless;
}

}  // namespace velmora
