#pragma once
// A device for tests: answers id, model and OS as set, records the links it is asked to
// open (checked like the real ones), and holds a movie until the test says it has ended.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/device.h"

namespace velmora {

class ScriptedDevice : public Device {
 public:
  std::string DeviceId() const override { return device_id_; }
  std::string ModelName() const override { return model_name_; }
  std::string OsName() const override { return os_name_; }

  // Records the URL; accepted ones count as opened unless set_open_succeeds(false).
  bool OpenLink(std::string_view url) override;
  // An absent file completes at once; otherwise the movie plays until FinishMovie. A movie
  // started while another plays ends the earlier one first (its completion runs).
  void PlayMovie(const std::filesystem::path& path, std::function<void()> on_complete) override;

  void set_device_id(std::string id) { device_id_ = std::move(id); }
  void set_model_name(std::string model) { model_name_ = std::move(model); }
  void set_os_name(std::string os) { os_name_ = std::move(os); }
  void set_open_succeeds(bool succeeds) { open_succeeds_ = succeeds; }

  // Ends the playing movie and runs its completion; false when none plays.
  bool FinishMovie();
  std::optional<std::filesystem::path> PlayingMovie() const;

  const std::vector<std::string>& opened_links() const { return opened_links_; }
  const std::vector<std::string>& refused_links() const { return refused_links_; }
  // Every movie asked for, absent ones included, in order.
  const std::vector<std::filesystem::path>& movies_requested() const { return movies_requested_; }

 private:
  std::string device_id_ = "0123456789abcdef0123456789abcdef";
  std::string model_name_ = "Scripted phone";
  std::string os_name_ = "Scripted OS 1.0";
  bool open_succeeds_ = true;
  std::vector<std::string> opened_links_;
  std::vector<std::string> refused_links_;
  std::vector<std::filesystem::path> movies_requested_;
  std::optional<std::filesystem::path> playing_;
  std::function<void()> on_movie_complete_;
};

}  // namespace velmora
