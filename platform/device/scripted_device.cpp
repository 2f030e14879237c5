/*
 * Records what a test asks of the device and lets the test decide when a movie ends. Links pass
 * the shared check before they are sorted into opened or refused, and at most one movie is held
 * with its completion until FinishMovie or the next PlayMovie.
 */
#include "platform/device/scripted_device.h"

#include <system_error>

namespace velmora {

bool ScriptedDevice::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    refused_links_.emplace_back(url);
    return false;
  }
  // Recorded before the scripted outcome is returned, so a failed hand-over is listed too.
  opened_links_.emplace_back(url);
  return open_succeeds_;
}

void ScriptedDevice::PlayMovie(const std::filesystem::path& path, std::function<void()> on_complete) {
  movies_requested_.push_back(path);
  FinishMovie();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (on_complete) on_complete();
    return;
  }
  playing_ = path;
  on_movie_complete_ = std::move(on_complete);
}

bool ScriptedDevice::FinishMovie() {
  if (!playing_) return false;
  playing_.reset();
  // Taken out first: the completion may start the next movie.
  std::function<void()> done = std::move(on_movie_complete_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  on_movie_complete_ = nullptr;
  if (done) done();
  return true;
}

std::optional<std::filesystem::path> ScriptedDevice::PlayingMovie() const { return playing_; }

}  // namespace velmora
