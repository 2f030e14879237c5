// velmora: loads the settings, builds the runtime on the real clock at the target frame
// rate, opens the boot scene, runs the headless front-end and stops cleanly on a signal or
// after --seconds N.

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_options.h"
#include "app/asset_root.h"
#include "app/headless_front_end.h"
#include "home/login_scene.h"
#include "home/main_menu_scene.h"
#include "tables/phom/phom_scene.h"
#include "tables/xidach/xidach_scene.h"
#include "home/phone_services.h"
#include "platform/prefs/file_preference_store.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/settings.h"
#include "session/boot_scene.h"
#include "session/game_server_connection.h"

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

void OnStopSignal(int signal) { g_stop_signal = signal; }

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora;
  AppOptions options = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (options.show_help) {
    std::fputs(kAppUsage, stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "velmora: %s\n%s", options.error.c_str(), kAppUsage);
    return 2;
  }

  SettingsLoadResult loaded = LoadSettings(options.config_file);
  if (!loaded.Ok()) {
    std::fprintf(stderr, "velmora: %s\n", loaded.error.c_str());
    return 2;
  }
  Log::Info("settings from " + (loaded.source.empty() ? std::string("built-in defaults") : loaded.source.string()));
  Log::Info("settings:\n" + loaded.settings.DescribeForLog());
  SetCurrentSettings(loaded.settings);

  std::optional<std::filesystem::path> data_dir;
  if (std::string dir = CurrentSettings().Get("app.data_dir"); !dir.empty()) {
    data_dir = dir;
  } else {
    data_dir = DefaultDataDirectory();
  }
  if (data_dir) {
    SetPreferences(std::make_shared<FilePreferenceStore>(*data_dir));
    Log::Info("data directory " + data_dir->string());
  } else {
    Log::Warning("no data directory: preferences are kept in memory for this run");
  }

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  int exit_code = 0;
  {
    Runtime runtime;
    int fps = CurrentSettings().GetInt("app.target_frame_rate", 60);
    runtime.MutableClock().target_frame_rate = fps > 0 ? fps : 60;
    HeadlessFrontEnd front_end(runtime);
    if (data_dir) {
      InstallLocalPhoneServices(runtime, *data_dir);
    } else {
      Log::Warning("no data directory: no phone services for this run");
    }
    std::filesystem::path asset_root = FindAssetRoot(CurrentSettings(), ExecutablePath(argv[0]));
    Log::Info("assets from " + asset_root.string());
    RegisterSessionResources(runtime);
    RegisterBootScene(runtime, BootSettingsFrom(CurrentSettings(), asset_root, data_dir));
    RegisterLoginScene(runtime);
    RegisterMainMenuScene(runtime);
    RegisterPhomScene(runtime);
    RegisterXiDachScene(runtime);
    runtime.LoadScene(kBootScene);

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto last = started;
    auto next_frame = started;
    while (g_stop_signal == 0 && !runtime.QuitRequested()) {
      auto now = Clock::now();
      if (options.run_seconds && std::chrono::duration<double>(now - started).count() >= *options.run_seconds) break;
      runtime.RunFrame(std::chrono::duration<double>(now - last).count());
      last = now;
      auto period = std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(1, runtime.Clock().target_frame_rate)));
      next_frame += period;
      if (next_frame < Clock::now()) next_frame = Clock::now();  // fell behind: don't race to catch up
      std::this_thread::sleep_until(next_frame);
    }
    if (g_stop_signal != 0) Log::Info("velmora: stopping on signal " + std::to_string(g_stop_signal));
    runtime.Quit();
    runtime.Shutdown();
    GameServerConnection::ReleaseClients();
    Log::Info("velmora: stopped after " + std::to_string(runtime.Clock().frame_count) + " frames");
  }
  if (!Preferences().Save()) {
    Log::Error("velmora: preferences could not be saved");
    exit_code = 1;
  }
  return exit_code;
}
