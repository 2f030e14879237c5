#pragma once
// The phone's own services, in the few shapes the app uses: a unique id, model and OS
// names, opening links, a full-screen movie, quitting, and the display settings (screen
// size, screen sleep, frame rate, quality level) that the front-end reads each frame.
// A back-end supplies what differs between platforms; the settings are plain state kept
// here. Main thread only.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

struct ScreenSize {
  int width = 640;
  int height = 960;
  bool full_screen = true;

  bool operator==(const ScreenSize&) const = default;
};

enum class ScreenSleep {
  Never,          // the screen stays on while the app runs
  SystemSetting,  // the phone's own timeout applies
};

// The URLs the app may hand to the system: http and https pages, mailto and sms. Anything
// else (file:, javascript:, intent schemes, leading blanks, control characters) is refused.
bool IsOpenableUrl(std::string_view url);

class Device {
 public:
  // Quality levels from cheapest to finest; the index is the level.
  static constexpr std::array<std::string_view, 6> kQualityNames = {
      "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
  static constexpr int kDefaultQualityLevel = 3;
  static constexpr int kDefaultFrameRate = 30;

  virtual ~Device() = default;

  // The same on every start of the app on this device.
  virtual std::string UniqueId() const = 0;
  virtual std::string Model() const = 0;
  virtual std::string OperatingSystem() const = 0;

  // Hands the URL to the system's opener; false when it is refused (see IsOpenableUrl) or
  // could not be handed over.
  virtual bool OpenUrl(std::string_view url) = 0;

  // Plays a movie full screen on black with its controls hidden; `on_complete` runs when it
  // has ended, at once (inside this call) when there is no such file.
  virtual void PlayMovie(const std::filesystem::path& path, std::function<void()> on_complete) = 0;

  // Asks the app to end: sets the flag the main loop reads and runs the quit handler.
  void Quit();
  bool QuitRequested() const { return quit_requested_; }
  void SetQuitHandler(std::function<void()> handler) { quit_handler_ = std::move(handler); }

  void SetScreenSize(ScreenSize size) { screen_size_ = size; }
  ScreenSize GetScreenSize() const { return screen_size_; }

  void SetScreenSleep(ScreenSleep mode) { screen_sleep_ = mode; }
  ScreenSleep GetScreenSleep() const { return screen_sleep_; }

  void SetTargetFrameRate(int frames_per_second);
  int TargetFrameRate() const { return target_frame_rate_; }

  // False (level unchanged) for an index outside the list or an unknown name.
  bool SetQualityLevel(int index);
  bool SetQualityLevel(std::string_view name);
  int QualityLevel() const { return quality_level_; }
  std::string_view QualityName() const { return kQualityNames[quality_level_]; }

 private:
  bool quit_requested_ = false;
  std::function<void()> quit_handler_;
  ScreenSize screen_size_;
  ScreenSleep screen_sleep_ = ScreenSleep::SystemSetting;
  int target_frame_rate_ = kDefaultFrameRate;
  int quality_level_ = kDefaultQualityLevel;
};

}  // namespace velmora
