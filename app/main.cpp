// velmora: loads and checks the settings, builds the runtime on the real clock, opens the
// boot scene, shows it in a window when a display is present (or as asked), else runs the
// headless front-end (and, with --play-as-guest, a player pressing the buttons), and stops
// cleanly on SIGINT, SIGTERM or SIGHUP, when the window is closed, or after --seconds N;
// with --screenshot the last frame is drawn off-screen into a PNG.
// Preferences are saved at the end of each frame that changed them.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_options.h"
#include "app/app_scenes.h"
#include "app/asset_root.h"
#include "app/captions.h"
#include "app/guest_player.h"
#include "app/headless_front_end.h"
#include "app/offscreen_shot.h"
#include "app/placeholder_table.h"
#include "app/preference_saver.h"
#include "app/stop_signals.h"
#include "app/window_front_end.h"
#include "ui/phone_services.h"
#include "platform/audio/audio_backend.h"
#include "platform/prefs/file_preference_store.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/settings.h"
#include "platform/sdl_audio/sdl_audio_backend.h"
#include "session/game_server_connection.h"

#if defined(__SANITIZE_ADDRESS__)
// A sanitized build's leak check leaves out what SDL's D-Bus and video start-up keep for
// the process's life, even when the window cannot open.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:SDL_DBus\nleak:libSDL2\n"; }
#endif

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

  Log::ShowDebug(options.verbose);
  SettingsLoadResult loaded = LoadSettings(options.config_file);
  if (!loaded.Ok()) {
    std::fprintf(stderr, "velmora: %s\n", loaded.error.c_str());
    return 2;
  }
  SetCurrentSettings(loaded.settings);
  Log::Info("settings from " + (loaded.source.empty() ? std::string("built-in defaults") : loaded.source.string()));
  for (const std::string& warning : loaded.warnings) Log::Warning(warning);
  // One line a key, each with its time stamp.
  std::string described = loaded.settings.DescribeForLog();
  for (size_t at = 0; at < described.size();) {
    size_t end = std::min(described.find('\n', at), described.size());
    Log::Debug("setting " + described.substr(at, end - at));
    at = end + 1;
  }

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

  InstallStopSignals();

  int exit_code = 0;
  {
    Runtime runtime;
    // The screens set their own rates (30 at boot, 60 at home); the setting caps them.
    // (0 or less: no cap.)
    const int cap = std::max(0, CurrentSettings().GetInt("app.max_frame_rate", 60));
    runtime.MutableClock().max_frame_rate = cap;
    runtime.MutableClock().target_frame_rate = cap > 0 ? std::min(60, cap) : 60;
    std::unique_ptr<WindowFrontEnd> window;
    if (ChooseFrontEnd(options, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")) == FrontEndKind::Window) {
      std::string error;
      window = WindowFrontEnd::Open(runtime, error);
      if (!window && options.front_end) {
        std::fprintf(stderr, "velmora: --window: %s\n", error.c_str());
        return 1;
      }
      if (!window) Log::Warning("front-end: " + error + "; running headless");
    }
    std::optional<HeadlessFrontEnd> headless;
    if (!window) headless.emplace(runtime);
    std::optional<OffscreenShot> shot;
    if (options.screenshot_file) shot.emplace(runtime);
    PreferenceSaver preference_saver(runtime);
    if (data_dir) {
      InstallLocalPhoneServices(runtime, *data_dir);
    } else {
      Log::Warning("no data directory: no phone services for this run");
    }
    std::filesystem::path asset_root = FindAssetRoot(CurrentSettings(), ExecutablePath(argv[0]));
    Log::Info("assets from " + asset_root.string());
    const CaptionLookup captions =
        ScreenCaptions(std::make_shared<const CaptionTable>(CaptionTable::Load(asset_root / kCaptionFile)));
    if (window) window->SetCaptions(captions);
    if (shot) shot->SetCaptions(captions);
    // A person at the window hears the clips that have files; the headless run stays silent.
    if (window) Audio::SetBackend(SdlAudioBackend::Open(asset_root));
    RegisterAppScenes(runtime, BootSettingsFrom(CurrentSettings(), asset_root, data_dir));
    std::optional<GuestPlayer> player;
    if (options.guest_name) {
      // The road ends at a seat: tables not built yet are stood in for.
      RegisterPlaceholderTables(runtime);
      player.emplace(runtime, *options.guest_name, options.table.value_or("TLMN"));
    }
    runtime.LoadScene(kBootScene);

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto last = started;
    auto next_frame = started;
    auto window_closed = [&] { return window && window->CloseRequested(); };
    while (StopSignal() == 0 && !runtime.QuitRequested()) {
      auto now = Clock::now();
      if (options.run_seconds && std::chrono::duration<double>(now - started).count() >= *options.run_seconds) break;
      if (window) window->PumpEvents();
      if (window_closed()) break;
      runtime.RunFrame(std::chrono::duration<double>(now - last).count());
      if (window) window->Present();
      last = now;
      auto period = std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(1, runtime.Clock().target_frame_rate)));
      next_frame += period;
      if (next_frame < Clock::now()) next_frame = Clock::now();  // fell behind: don't race to catch up
      std::this_thread::sleep_until(next_frame);
    }
    if (StopSignal() != 0) Log::Info("velmora: stopping on signal " + std::to_string(StopSignal()));
    if (window_closed()) Log::Info("velmora: stopping: the window was closed");
    if (shot && !shot->SaveTo(*options.screenshot_file)) exit_code = 1;
    player.reset();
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
