#pragma once
// Stopping a child process a test started (a broker, a display server).

#include <sys/types.h>

namespace velmora::testing {

// Sends `signal`, waits for the child to exit, and kills it when it has not within a few
// seconds; the child is reaped either way.
void StopChildProcess(pid_t pid, int signal);

}  // namespace velmora::testing
