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
  using LinkOpener = std::function<bool(const std::string& url)>;

  // `opener` receives only URLs that passed IsOpenableLink; tests pass a recording one.
  explicit DesktopDevice(const std::filesystem::path& data_dir,
                         LinkOpener opener = OpenWithDesktopOpener);

  std::string DeviceId() const override { return device_id_; }
  std::string ModelName() const override { return model_name_; }
  std::string OsName() const override { return os_name_; }
  bool OpenLink(std::string_view url) override;
  void PlayMovie(const std::filesystem::path& path, std::function<void()> on_complete) override;

 private:
  std::string device_id_;
  std::string model_name_;
  std::string os_name_;
  LinkOpener opener_;
};

}  // namespace velmora
