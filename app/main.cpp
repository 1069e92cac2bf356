// The game's program: reads the command line and hands the run to the
// runner, turning what stops it into one line on stderr and an exit status.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <exception>

#include "runner/refusal.h"
#include "runner/replay.h"
#include "runner/run.h"
#include "runner/run_options.h"
#include "runner/stop_signals.h"

int main(int argc, char** argv) {
  using namespace ps::runner;
  SDL_SetMainReady();
  RunOptions o;
  try {
    o = parseOptions(argc, argv);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "pinsling: %s (see --help)\n", e.what());
    return 2;
  }
  if (o.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("pinsling %s\n", PINSLING_VERSION);
    return 0;
  }
  stopOnSignals();
  int code;
  try {
    code = run(o);
  } catch (const ReplayError& e) {
    std::fprintf(stderr, "pinsling: %s\n", e.what());
    code = 2;
  } catch (const Refusal& r) {
    std::fprintf(stderr, "pinsling: %s\n", r.message.c_str());
    code = r.code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pinsling: %s\n", e.what());
    code = 1;
  }
  // Stopped from outside: the shell's way of saying so, after a clean exit.
  if (stopSignal() && code == 0) code = 128 + stopSignal();
  std::fflush(stdout);
  IMG_Quit();
  SDL_Quit();
  return code;
}
