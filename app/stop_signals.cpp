/*
 * Keeps the last signal received in one flag, which the handler writes and StopSignal reads.
 */
#include "app/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace velmora {
namespace {

// A volatile sig_atomic_t can be written from a signal handler.
volatile std::sig_atomic_t g_stop_signal = 0;

void OnStopSignal(int signal) { g_stop_signal = signal; }

}  // namespace

void InstallStopSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnStopSignal);
}

int StopSignal() { return g_stop_signal; }

}  // namespace velmora
