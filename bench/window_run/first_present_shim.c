// Preloaded into the game by window_figures.py: at the first SDL_RenderPresent
// it writes the monotonic clock (nanoseconds) to the file named by
// PINSLING_FIRST_PRESENT_FILE, so the script can tell how long the program
// took from exec to its first shown frame without the game logging clock
// times of its own.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*next)(SDL_Renderer*) = NULL;
  static int seen = 0;
  if (!next) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (next) next(renderer);
  if (seen) return;
  seen = 1;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* file = getenv("PINSLING_FIRST_PRESENT_FILE");
  FILE* out = file ? fopen(file, "w") : NULL;
  if (!out) return;
  fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  fclose(out);
}
