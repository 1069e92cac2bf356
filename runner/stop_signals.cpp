#include "runner/stop_signals.h"

#include <signal.h>

#include <csignal>

namespace ps::runner {
namespace {

// The handler only sets a flag, which is async-signal-safe; it is reset to
// the default by its first signal, so a second one ends a stuck run at once.
volatile std::sig_atomic_t received = 0;

void onStopSignal(int signal) { received = signal; }

}  // namespace

void stopOnSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return received; }

}  // namespace ps::runner
