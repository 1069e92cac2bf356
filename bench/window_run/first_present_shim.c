// Preloaded into the game by window_figures.py: at the first SDL_RenderPresent
// it writes the monotonic clock and the process's processor time (both in
// nanoseconds) to the file named by PINSLING_FIRST_PRESENT_FILE, so the script
// can tell how long the program took from exec to its first shown frame, and
// how much work it did meanwhile, without the game logging clock times of its
// own. With PINSLING_PRESENTS_FILE set it also keeps the monotonic clock of
// every present and writes them there, one a line, when the process ends:
// the frame times of a windowed run, scene changes among them.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

enum { kMostPresents = 1 << 16 };
static long long presents[kMostPresents];
static int presentCount = 0;

static long long nanoseconds(clockid_t clock) {
  struct timespec now;
  clock_gettime(clock, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*next)(SDL_Renderer*) = NULL;
  if (!next) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (next) next(renderer);
  const long long shown = nanoseconds(CLOCK_MONOTONIC);
  if (presentCount < kMostPresents) presents[presentCount] = shown;
  if (presentCount++ > 0) return;
  const long long cpu = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  const char* file = getenv("PINSLING_FIRST_PRESENT_FILE");
  FILE* out = file ? fopen(file, "w") : NULL;
  if (!out) return;
  fprintf(out, "%lld %lld\n", shown, cpu);
  fclose(out);
}

__attribute__((destructor)) static void writePresents(void) {
  const char* file = getenv("PINSLING_PRESENTS_FILE");
  FILE* out = file ? fopen(file, "w") : NULL;
  if (!out) return;
  const int n = presentCount < kMostPresents ? presentCount : kMostPresents;
  for (int i = 0; i < n; ++i) fprintf(out, "%lld\n", presents[i]);
  fclose(out);
}
