// The executable's choice of front-end where no window can open: a stale DISPLAY (no X
// server behind it) or none at all. A forced window exits 1 with one line saying why; an
// automatic one runs headless with a warning.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "testing/temp_dir.h"

namespace velmora {
namespace {

struct Outcome {
  int exit_code = -1;
  std::string output;  // standard output and error
};

// A display name no X server answers on here.
std::string StaleDisplay() {
  for (int n = 917;; ++n) {
    const std::string number = std::to_string(n);
    if (std::filesystem::exists("/tmp/.X11-unix/X" + number)) continue;
    std::string name(1, ':');
    name += number;
    return name;
  }
}

class FrontEndWithoutADisplay : public ::testing::Test {
 protected:
  Outcome Velmora(const std::string& display, const std::string& args) {
    const std::string home = dir_.Path().string();
    std::string command = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    command += display.empty() ? " -u DISPLAY" : " DISPLAY=" + display;
    command += " XDG_CONFIG_HOME=" + home + " XDG_DATA_HOME=" + home + " XDG_RUNTIME_DIR=" + home + " " +
               VELMORA_EXECUTABLE + " " + args + " 2>&1";
    Outcome run;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) run.output.append(buffer, n);
    const int status = pclose(out);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  testing::TempDir dir_;
};

TEST_F(FrontEndWithoutADisplay, AForcedWindowExitsWithTheReason) {
  for (const std::string& display : {StaleDisplay(), std::string()}) {
    const Outcome run = Velmora(display, "--window --seconds 5");
    EXPECT_EQ(run.exit_code, 1) << run.output;
    const std::string line = "velmora: --window: no display (";
    const size_t at = run.output.find(line);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(line, at + 1), std::string::npos);
    const std::string reason = run.output.substr(at, run.output.find('\n', at) - at);
    EXPECT_NE(reason.find(display.empty() ? "no DISPLAY" : "DISPLAY " + display), std::string::npos) << reason;
    EXPECT_EQ(run.output.find("scene loaded"), std::string::npos) << "nothing ran";
  }
}

TEST_F(FrontEndWithoutADisplay, AStaleDisplayRunsHeadlessWithAWarning) {
  const std::string display = StaleDisplay();
  const Outcome run = Velmora(display, "--seconds 0.5");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("[warning] front-end: no display (DISPLAY " + display), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("; running headless"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("front-end: window"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scene loaded: Boot"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace velmora
