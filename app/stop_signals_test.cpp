#include "app/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace velmora {
namespace {

// Unhandled, a hang-up would end the process without saving anything.
TEST(StopSignals, AHangUpAsksToStopLikeAnInterrupt) {
  InstallStopSignals();
  EXPECT_EQ(StopSignal(), 0);
  std::raise(SIGHUP);
  EXPECT_EQ(StopSignal(), SIGHUP);
  std::raise(SIGTERM);
  EXPECT_EQ(StopSignal(), SIGTERM);
}

}  // namespace
}  // namespace velmora
