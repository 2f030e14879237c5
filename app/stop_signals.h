#pragma once
// The signals that stop the client cleanly (SIGINT, SIGTERM and SIGHUP, the last sent when
// its terminal goes away): once installed, each one only records itself, and the main loop
// ends at its next turn, saving the preferences on the way out.

namespace velmora {

void InstallStopSignals();
// The signal that asked to stop; 0 while none has.
int StopSignal();

}  // namespace velmora
