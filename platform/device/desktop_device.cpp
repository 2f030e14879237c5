#include "platform/device/desktop_device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/device/device_id.h"
#include "platform/runtime/log.h"

extern char** environ;

namespace velmora {
namespace {

// Only the scheme: the rest of a link (an sms body, say) may carry what the log must not.
std::string SchemeOf(std::string_view url) {
  size_t colon = url.find(':');
  return colon == std::string_view::npos || colon > 16 ? "(none)" : std::string(url.substr(0, colon));
}

}  // namespace

bool OpenWithDesktopOpener(const std::string& url) {
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = -1;
  int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warning(std::string("device: cannot start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // Reap the opener whenever it ends, so it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

DesktopDevice::DesktopDevice(const std::filesystem::path& data_dir, LinkOpener opener)
    : device_id_(LoadOrCreateDeviceId(data_dir)), opener_(std::move(opener)) {
  utsname names{};
  if (::uname(&names) == 0) {
    model_name_ = std::string("Desktop ") + names.machine;
    os_name_ = std::string(names.sysname) + " " + names.release;
  } else {
    model_name_ = "Desktop";
    os_name_ = "Unknown";
  }
}

bool DesktopDevice::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    Log::Warning("device: refused to open a URL with scheme " + SchemeOf(url));
    return false;
  }
  return opener_ && opener_(std::string(url));
}

void DesktopDevice::PlayMovie(const std::filesystem::path&, std::function<void()> on_complete) {
  // Nothing is drawn here, so every movie is over as soon as it starts.
  if (on_complete) on_complete();
}

}  // namespace velmora
