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
  std::string UniqueId() const override { return unique_id_; }
  std::string Model() const override { return model_; }
  std::string OperatingSystem() const override { return operating_system_; }

  // Records the URL; accepted ones count as opened unless set_open_succeeds(false).
  bool OpenUrl(std::string_view url) override;
  // An absent file completes at once; otherwise the movie plays until FinishMovie. A movie
  // started while another plays ends the earlier one first (its completion runs).
  void PlayMovie(const std::filesystem::path& path, std::function<void()> on_complete) override;

  void set_unique_id(std::string id) { unique_id_ = std::move(id); }
  void set_model(std::string model) { model_ = std::move(model); }
  void set_operating_system(std::string os) { operating_system_ = std::move(os); }
  void set_open_succeeds(bool succeeds) { open_succeeds_ = succeeds; }

  // Ends the playing movie and runs its completion; false when none plays.
  bool FinishMovie();
  std::optional<std::filesystem::path> PlayingMovie() const;

  const std::vector<std::string>& opened_urls() const { return opened_urls_; }
  const std::vector<std::string>& refused_urls() const { return refused_urls_; }
  // Every movie asked for, absent ones included, in order.
  const std::vector<std::filesystem::path>& movies_requested() const { return movies_requested_; }

 private:
  std::string unique_id_ = "0123456789abcdef0123456789abcdef";
  std::string model_ = "Scripted phone";
  std::string operating_system_ = "Scripted OS 1.0";
  bool open_succeeds_ = true;
  std::vector<std::string> opened_urls_;
  std::vector<std::string> refused_urls_;
  std::vector<std::filesystem::path> movies_requested_;
  std::optional<std::filesystem::path> playing_;
  std::function<void()> on_movie_complete_;
};

}  // namespace velmora
