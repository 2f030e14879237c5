#pragma once
// A virtual X display for tests that open a real window: Debian's Xvfb run as a child
// process on a display number it picks itself (so parallel tests never meet), listening on
// its local socket only. Start returns once the server takes clients; destruction stops it.

#include <sys/types.h>

#include <memory>
#include <string>

namespace velmora::testing {

class XvfbDisplay {
 public:
  // The Xvfb binary on the PATH, or "" when it is not installed.
  static std::string FindBinary();
  // Null, with the reason in `error`, when Xvfb is missing or does not start.
  static std::unique_ptr<XvfbDisplay> Start(std::string& error, int width = 1280, int height = 800);

  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // The value for DISPLAY, ":<number>".
  const std::string& Name() const { return name_; }

 private:
  XvfbDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}

  pid_t pid_;
  std::string name_;
};

}  // namespace velmora::testing
