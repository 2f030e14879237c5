#include "app/app_options.h"

#include <charconv>
#include <cmath>

namespace velmora {

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.show_help = true;
    } else if (arg == "--config" || arg == "--seconds" || arg == "--play-as-guest") {
      if (i + 1 >= args.size()) {
        options.error = arg + " needs a value";
        return options;
      }
      const std::string& value = args[++i];
      if (arg == "--config") {
        options.config_file = value;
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
  return options;
}

}  // namespace velmora
