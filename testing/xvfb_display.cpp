/*
 * Runs an X server as a child process and learns its display number through a pipe. Start finds
 * the binary, spawns it with the pipe's write end as fd 3, and reads until a newline completes the
 * number or the deadline passes. The returned object owns the process and stops it when destroyed;
 * a start that fails after the spawn stops the child itself.
 */
#include "testing/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "testing/child_process.h"

extern char** environ;

namespace velmora::testing {
namespace {

// Covers the whole wait for the number, not each poll.
constexpr auto kStartDeadline = std::chrono::seconds(10);

}  // namespace

std::string XvfbDisplay::FindBinary() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr && *path != '\0' ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty PATH entry would mean the current directory, which is not searched.
    if (dir.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(dir) / "Xvfb";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

std::unique_ptr<XvfbDisplay> XvfbDisplay::Start(std::string& error, int width, int height) {
  const std::string binary = FindBinary();
  if (binary.empty()) {
    error = "Xvfb is not installed";
    return nullptr;
  }
  // Xvfb writes the display number it took to this pipe once it takes clients.
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The actions run in order: stderr copies fd 1 after that has been pointed at /dev/null.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // The write end as fd 3 in the child, without close-on-exec.
  posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {binary, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change until the spawn is done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ready[1]);
  // posix_spawn returns the error number itself, so the message uses rc and not errno.
  if (rc != 0) {
    ::close(ready[0]);
    error = "cannot start " + binary + ": " + std::strerror(rc);
    return nullptr;
  }

  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  // The number may come in pieces: "9" and then "9\n" make 99, and only the newline shows it is
  // whole.
  while (number.empty() || number.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{.fd = ready[0], .events = POLLIN, .revents = 0};
    // The time left is tested first because a negative timeout would make poll wait without limit.
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[16];
    const ssize_t n = ::read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;  // it exited without a display
    number.append(buffer, static_cast<size_t>(n));
  }
  ::close(ready[0]);
  if (number.empty() || number.back() != '\n') {
    StopChildProcess(pid, SIGTERM);
    error = "Xvfb did not start";
    return nullptr;
  }
  // "99\n" becomes the display name ":99".
  number.pop_back();
  return std::unique_ptr<XvfbDisplay>(new XvfbDisplay(pid, ":" + number));
}

XvfbDisplay::~XvfbDisplay() { StopChildProcess(pid_, SIGTERM); }

}  // namespace velmora::testing
