#pragma once
// The device back-end of the desktop build: the id lives in the data directory, links go to
// the desktop's opener, and movies are not drawn (they complete at once).

#include <filesystem>
#include <functional>
#include <string>

#include "platform/device/device.h"

namespace velmora {

// Hands an already checked URL to the program that opens links on the desktop (xdg-open),
// started directly with the URL as its one argument, never through a shell. False when it
// cannot be started.
bool OpenWithDesktopOpener(const std::string& url);

class DesktopDevice : public Device {
 public:
  using UrlOpener = std::function<bool(const std::string& url)>;

  // `opener` receives only URLs that passed IsOpenableUrl; tests pass a recording one.
  explicit DesktopDevice(const std::filesystem::path& data_dir,
                         UrlOpener opener = OpenWithDesktopOpener);

  std::string UniqueId() const override { return unique_id_; }
  std::string Model() const override { return model_; }
  std::string OperatingSystem() const override { return operating_system_; }
  bool OpenUrl(std::string_view url) override;
  void PlayMovie(const std::filesystem::path& path, std::function<void()> on_complete) override;

 private:
  std::string unique_id_;
  std::string model_;
  std::string operating_system_;
  UrlOpener opener_;
};

}  // namespace velmora
