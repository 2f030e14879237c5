/*
 * Checks for the child's exit every 10 ms without blocking, so that the five-second limit can be
 * enforced.
 */
#include "testing/child_process.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace velmora::testing {

void StopChildProcess(pid_t pid, int signal) {
  // To kill, zero or a negative pid means a group of processes, the caller's own included.
  if (pid <= 0) return;
  ::kill(pid, signal);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace velmora::testing
