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
bool IsOpenableLink(std::string_view url);

class Device {
 public:
  // Quality levels from cheapest to finest; the index is the level.
  static constexpr std::array<std::string_view, 6> kQualityNames = {
      "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
  static constexpr int kDefaultQualityIndex = 3;
  static constexpr int kDefaultFramesPerSecond = 30;

  virtual ~Device() = default;

  // The same on every start of the app on this device.
  virtual std::string DeviceId() const = 0;
  virtual std::string ModelName() const = 0;
  virtual std::string OsName() const = 0;

  // Hands the URL to the system's opener; false when it is refused (see IsOpenableLink) or
  // could not be handed over.
  virtual bool OpenLink(std::string_view url) = 0;

  // Plays a movie full screen on black with its controls hidden; `on_complete` runs when it
  // has ended, at once (inside this call) when there is no such file.
  virtual void PlayMovie(const std::filesystem::path& path, std::function<void()> on_complete) = 0;

  // Asks the app to end: sets the flag the main loop reads and runs the quit handler.
  void RequestQuit();
  bool QuitRequested() const { return quit_requested_; }
  void SetQuitHandler(std::function<void()> handler) { quit_handler_ = std::move(handler); }

  void SetScreenSize(ScreenSize size) { screen_size_ = size; }
  ScreenSize GetScreenSize() const { return screen_size_; }

  void SetScreenSleep(ScreenSleep mode) { screen_sleep_ = mode; }
  ScreenSleep GetScreenSleep() const { return screen_sleep_; }

  void SetFramesPerSecond(int frames_per_second);
  int FramesPerSecond() const { return frames_per_second_; }

  // False (level unchanged) for an index outside the list or an unknown name.
  bool ChooseQuality(int index);
  bool ChooseQuality(std::string_view name);
  int QualityIndex() const { return quality_index_; }
  std::string_view QualityName() const { return kQualityNames[quality_index_]; }

 private:
  bool quit_requested_ = false;
  std::function<void()> quit_handler_;
  ScreenSize screen_size_;
  ScreenSleep screen_sleep_ = ScreenSleep::SystemSetting;
  int frames_per_second_ = kDefaultFramesPerSecond;
  int quality_index_ = kDefaultQualityIndex;
};

}  // namespace velmora
