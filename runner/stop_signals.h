#pragma once
// SIGINT and SIGTERM end the frame loop, so that the run leaves through its
// normal exit: saved progress is committed and the log flushed on the way.

namespace ps::runner {

// Call before SDL starts: it sets handlers of its own only where none is set.
void stopOnSignals();

// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace ps::runner
